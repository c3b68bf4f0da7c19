#!/usr/bin/env bash
# The Debian package that dpkg-buildpackage makes of a copy of the source tree:
# two builds in different folders give the same bytes, the build leaves only
# git-ignored files behind and `debian/rules clean` takes them away, the
# source package holds the tree and no build folder, lintian finds nothing in
# either, its binary is hardened, its dependencies cover every
# library the binary needs, it holds the installed tree with a stripped binary
# and the current changelog, a software catalogue takes it, and the program it
# holds starts under X with its icon at every size, the window class its
# desktop entry names, and the end of the launch notification.
set -uo pipefail
# The argument, the program of a build, is not used: the package builds its own.
: "${1:?usage: test_package.sh PATH_TO_DUOMIRA}"
source_tree=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=support/e2e/lib.sh
source "$(dirname "$0")/../../support/e2e/lib.sh"
# shellcheck source=tests/e2e/installed_files.sh
source "$(dirname "$0")/installed_files.sh"
for tool in dpkg-buildpackage dh dpkg-deb dpkg-shlibdeps objdump readelf file lintian \
    hardening-check xev; do
    command -v "$tool" >/dev/null || e2e_die "missing tool: $tool (run scripts/install-deps.sh)"
done

e2e_setup # the private X server, and the test's temporary folder

# The source tree as a release has it: without version control and build
# folders. The package is built in the copy, as dpkg-buildpackage builds in
# the tree it is run in, and the source tree may be read-only.
copy_tree() {
    mkdir -p "$1" &&
        tar -C "$source_tree" --anchored --exclude=./.git --exclude='./build*' \
            --exclude='./obj-*' --exclude=./.cache -cf - . | tar -C "$1" -xf -
}
tree_files() { (cd "$1" && find . | LC_ALL=C sort); }

# package_build FOLDER: the binary packages, into FOLDER/.. as dpkg-buildpackage
# puts them, with the flags of dpkg-buildflags alone, as a build machine has them.
package_build() {
    local log
    if ! log=$(cd "$1" && env -u CFLAGS -u CXXFLAGS -u CPPFLAGS -u LDFLAGS \
        DEB_BUILD_OPTIONS="parallel=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" \
        dpkg-buildpackage -us -uc -b 2>&1); then
        printf '%s\n' "$log" | tail -n 40 >&2
        e2e_die "dpkg-buildpackage failed in $1"
    fi
}

first=$e2e_tmp/first/duomira
copy_tree "$first" || e2e_die "cannot copy $source_tree"
tree_files "$first" >"$e2e_tmp/tree_before"
started=$SECONDS
package_build "$first"
e2e_log "package build: $((SECONDS - started)) s"
packages=("$first"/../duomira_*.deb)
[ -f "${packages[0]}" ] || e2e_die "dpkg-buildpackage made no duomira_*.deb"
deb=$(realpath "${packages[0]}")
changes=$(realpath "$first"/../duomira_*.changes)

# A second build, elsewhere and in other surroundings, gives the same bytes:
# the time stamps come from the changelog, not from the clock or the folder.
second=$e2e_tmp/second/a/longer/path/duomira
copy_tree "$second" || e2e_die "cannot copy $source_tree"
(umask 0002 && TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 package_build "$second") ||
    e2e_die "the second package build failed"
for built in "$first"/../*.deb; do
    name=$(basename "$built")
    cmp -s "$built" "$second/../$name" || e2e_fail "two builds differ: $name"
done

# The build's leftovers in the tree (each new file or folder whose folder was
# there before) are all git-ignored, and the clean step takes the tree back
# to what it was.
if git -C "$source_tree" rev-parse --git-dir >/dev/null 2>&1; then
    while read -r leftover; do
        # A folder as git names it, so that a folder-only pattern matches it.
        [ -d "$first/$leftover" ] && leftover+=/
        git -C "$source_tree" check-ignore -q --no-index "${leftover#./}" ||
            e2e_fail "not git-ignored, left by the package build: $leftover"
    done < <(tree_files "$first" | awk 'NR == FNR { before[$0]; next }
        !($0 in before) { up = $0; sub(/\/[^\/]*$/, "", up); if (up in before) print }' \
        "$e2e_tmp/tree_before" -)
fi
(cd "$first" && debian/rules clean >/dev/null 2>&1) || e2e_fail "debian/rules clean failed"
left=$(tree_files "$first" | diff "$e2e_tmp/tree_before" - | grep '^[<>]')
[ -z "$left" ] || e2e_fail "the tree after debian/rules clean differs from the copy: $left"

# The source package of the cleaned tree: lintian-clean, and it holds the tree
# whole (but for .gitignore, left out as a version-control file), without a
# build folder lying in it.
mkdir -p "$first/build-asan" && touch "$first/build-asan/CMakeCache.txt"
if ! log=$(cd "$first/.." && dpkg-source -b "$(basename "$first")" 2>&1); then
    e2e_fail "dpkg-source -b failed: $log"
else
    dsc=$(realpath "$first"/../duomira_*.dsc)
    if ! log=$(lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$dsc" 2>&1 |
        grep -v '^running with root privileges'; exit "${PIPESTATUS[0]}") || [ -n "$log" ]; then
        e2e_fail "lintian on the source package: $log"
    fi
    tarball=$(tar -tf "$first"/../duomira_*.tar.* | sed 's|^[^/]*|.|; s|/$||' | LC_ALL=C sort)
    left=$(grep -vx './.gitignore' "$e2e_tmp/tree_before" | diff - <(printf '%s\n' "$tarball") |
        grep '^[<>]')
    [ -z "$left" ] || e2e_fail "the source package's files differ from the tree's: $left"
fi

root=$e2e_tmp/root
dpkg-deb -x "$deb" "$root" || e2e_die "dpkg-deb -x failed"
bin=$root/usr/bin/duomira

# lintian, pedantic and with its informational tags, on the upload: the
# packages and the changes file are clean at every level it reports.
if ! log=$(lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$changes" 2>&1 |
    grep -v '^running with root privileges'; exit "${PIPESTATUS[0]}") || [ -n "$log" ]; then
    e2e_fail "lintian: $log"
fi

# Every hardening feature the distribution builds with. Debian 12's C start
# files carry no control-flow protection note, so no program linked there can
# carry one (its own /usr/bin/ls has none): that line is left out, and the
# protection of the program's own code is seen in its branch-target markers
# instead, of which a build without it has only the few of those start files.
if ! log=$(hardening-check --nocfprotection "$bin" 2>&1) ||
    grep ': no' <<<"$log" | grep -qv '(ignored)$'; then
    e2e_fail "hardening-check: $log"
fi
if [ "$(uname -m)" = x86_64 ]; then
    markers=$(objdump -d --no-show-raw-insn "$bin" | grep -c 'endbr64')
    [ "$markers" -gt 100 ] || e2e_fail "only $markers endbr64 markers: no -fcf-protection"
fi
readelf -S "$bin" | grep -q ' \.comment ' && e2e_fail "the binary keeps its .comment section"

# The changelog's latest entry is the package's version, and the metainfo's
# latest release the same, of the same day.
version=$(dpkg-deb -f "$deb" Version)
changelog=$(zcat "$root/usr/share/doc/duomira/changelog.gz")
e2e_expect_eq "changelog's latest entry" "duomira ($version)" \
    "$(head -n 1 <<<"$changelog" | cut -d' ' -f1-2)"
released=$(date -u -d "$(sed -n 's/^ -- .*>  //p' <<<"$changelog" | head -n 1)" +%F)
e2e_expect_eq "metainfo's latest release" "version=\"$version\" date=\"$released\"" \
    "$(grep -o '<release [^>]*>' "$root/usr/share/metainfo/$DUOMIRA_APP_ID.metainfo.xml" |
        head -n 1 | sed 's/<release //; s/>$//')"

# Every library the binary links is provided by a package the package depends on.
depends=$(dpkg-deb -f "$deb" Depends)
e2e_log "Depends: $depends"
depend_names=" $(printf '%s\n' "$depends" | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//' |
    tr '\n' ' ')"
while read -r library; do
    # Every package that holds a file of that name (a multilib copy may be one).
    owners=$(dpkg -S "*/$library" 2>/dev/null | sed 's/: .*//' | tr ',' '\n' |
        sed 's/^ *//; s/:.*//')
    if [ -z "$owners" ]; then
        e2e_fail "no installed package provides $library"
        continue
    fi
    covered=""
    for owner in $owners; do
        [[ "$depend_names" == *" $owner "* ]] && covered=$owner
    done
    [ -n "$covered" ] ||
        e2e_fail "$library comes from $(echo $owners), which the package does not depend on"
done < <(objdump -p "$bin" | awk '$1 == "NEEDED" { print $2 }')

check_installed_tree "$root/usr"

# A software centre's catalogue takes the package: compose keeps the component,
# with the 64 px icon that a catalogue entry cannot go without.
catalog=$e2e_tmp/catalog
if ! log=$(appstreamcli compose --no-net --origin=duomira --result-root="$catalog" "$root" 2>&1)
then
    e2e_fail "appstreamcli compose failed: $log"
fi
composed=$(zcat "$catalog/usr/share/swcatalog/xml/duomira.xml.gz" 2>/dev/null)
[[ "$composed" == *"<id>$DUOMIRA_APP_ID</id>"* ]] ||
    e2e_fail "compose dropped the component: $log"
[ -f "$catalog/usr/share/swcatalog/icons/duomira/64x64/$DUOMIRA_APP_ID.png" ] ||
    e2e_fail "compose made no 64x64 catalogue icon: $log"
[[ "$(file -b "$bin")" == *", stripped"* ]] || e2e_fail "binary not stripped: $(file -b "$bin")"
[ "$e2e_failures" -eq 0 ] || e2e_finish

# The packaged program starts, and its window carries the icon at every size.
# Launched as a desktop launches an entry with StartupNotify=true, it ends the
# launch notification (a message to the root window) once its window is shown.
cd "$e2e_tmp" || e2e_die "no folder $e2e_tmp"
xev -root -event property >"$e2e_tmp/root_events.log" 2>&1 &
xev_pid=$!
e2e_wait_until "$E2E_TIMEOUT" grep -q 'Outer window is' "$e2e_tmp/root_events.log"
DESKTOP_STARTUP_ID=duomira-test_TIME0 e2e_start_app "$bin"
e2e_wait_window "Duomira"
entry=$root/usr/share/applications/$DUOMIRA_APP_ID.desktop
grep -qx 'StartupNotify=true' "$entry" || e2e_fail "the desktop entry does not ask for StartupNotify"
e2e_wait_until 5 grep -q '_NET_STARTUP_INFO_BEGIN' "$e2e_tmp/root_events.log" ||
    e2e_fail "no launch notification message from the program"
e2e_kill "$xev_pid"

# Docks match the window to its entry by the window class: the instance name
# exactly, the class name whatever its case.
wm_class=$(xprop -id "$e2e_wid" WM_CLASS | sed -n 's/^[^=]*= *//p' | tr -d '"' | tr -d ' ')
wm_class_of_entry=$(sed -n 's/^StartupWMClass=//p' "$entry")
e2e_expect_eq "WM_CLASS instance" "$wm_class_of_entry" "${wm_class%%,*}"
e2e_expect_eq "WM_CLASS class, any case" "${wm_class_of_entry,,}" "$(tr 'A-Z' 'a-z' <<<"${wm_class#*,}")"
# _NET_WM_ICON is width, height, then the pixels, for each size; xprop's
# default length would cut it short.
sizes=$(xprop -len 4000000 -id "$e2e_wid" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= *//' |
    tr -d ' ' | tr ',' '\n' | awk '{ v[n++] = $1 }
        END { for (p = 0; p + 1 < n; p += 2 + v[p] * v[p + 1]) print v[p] "x" v[p + 1] }' |
    sort -n | tr '\n' ' ')
expected=""
for size in "${DUOMIRA_ICON_SIZES[@]}"; do expected+="${size}x$size "; done
e2e_expect_eq "window icon sizes" "$expected" "$sizes"

e2e_finish
