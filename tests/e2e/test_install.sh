#!/usr/bin/env bash
# `cmake --install` of the build that holds the program puts the binary, the
# desktop entry and the hicolor icon under the prefix, and the entry launches
# the program with no arguments.
set -uo pipefail
app=${1:?usage: test_install.sh PATH_TO_DUOMIRA}
build=$(dirname "$app")
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
[ -x "$app" ] || e2e_die "no program at $app"

prefix=$(mktemp -d "${TMPDIR:-/tmp}/duomira-install.XXXXXX") || exit 1
trap 'rm -rf "$prefix"' EXIT

if ! log=$(cmake --install "$build" --prefix "$prefix" 2>&1); then
    printf '%s\n' "$log" >&2
    e2e_die "cmake --install $build failed"
fi

bin=$prefix/bin/duomira
desktop=$prefix/share/applications/duomira.desktop
icon=$prefix/share/icons/hicolor/32x32/apps/duomira.png
for f in "$bin" "$desktop" "$icon"; do
    [ -f "$f" ] || e2e_fail "not installed: ${f#"$prefix"/}"
done
if [ "$e2e_failures" -ne 0 ]; then
    e2e_log "installed files:"
    (cd "$prefix" && find . -type f | sed 's/^/    /') >&2
    e2e_finish
fi

[ -x "$bin" ] || e2e_fail "bin/duomira is not executable"
# The installed copy runs on its own: without a display it gives its hint.
hint=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$bin" 2>&1)
[[ "$hint" == *xvfb-run* ]] || e2e_fail "installed binary, no display: saw '$hint'"

key() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
e2e_expect_eq "desktop Type" "Application" "$(key Type)"
e2e_expect_eq "desktop Name" "Duomira" "$(key Name)"
e2e_expect_eq "desktop Icon" "duomira" "$(key Icon)"
# The program takes no arguments: no field codes (%f, %U, ...) and no file types.
e2e_expect_eq "desktop Exec" "duomira" "$(key Exec)"
if grep -q '^MimeType=' "$desktop"; then
    e2e_fail "desktop entry declares MIME types: $(grep '^MimeType=' "$desktop")"
fi
if command -v desktop-file-validate >/dev/null; then
    problems=$(desktop-file-validate "$desktop" 2>&1) || e2e_fail "desktop-file-validate: $problems"
fi

e2e_expect_eq "icon" "PNG 32x32" "$(identify -format '%m %wx%h' "$icon" 2>&1)"

e2e_finish
