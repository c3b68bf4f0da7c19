#!/usr/bin/env bash
# Started on a Wayland-only session (WAYLAND_DISPLAY, no DISPLAY) where Qt's
# Wayland platform plugin is not installed, the program says in one line which
# package is missing, and ends with exit code 1; with the plugin there but no
# compositor, it still says the display does not open (in a Wayland session,
# both displays). The plugin is taken away
# as a system without the package has it: the program, copied beside a qt.conf,
# finds its plugins in a folder that holds every platform plugin but Wayland's.
set -uo pipefail
app=${1:?usage: test_wayland_plugin.sh PATH_TO_DUOMIRA}
# shellcheck source=support/e2e/lib.sh
source "$(dirname "$0")/../../support/e2e/lib.sh"
[ -x "$app" ] || e2e_die "no program at $app"
platforms=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null)/platforms
compgen -G "$platforms/libqwayland-*.so" >/dev/null ||
    e2e_die "no Wayland platform plugin in $platforms (run scripts/install-deps.sh)"

# The package the message must name: the one that holds the plugin here.
package=$(dpkg -S "$platforms/libqwayland-generic.so" 2>/dev/null | sed -n '1s/[:,].*//p')
[ -n "$package" ] || e2e_die "no package holds $platforms/libqwayland-generic.so"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/duomira-wayland-plugin.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
mkdir -m 0700 "$tmp/runtime"

# without|with: a copy of the program whose plugin folder lacks or has Wayland's.
program_for() {
    local dir=$tmp/$1 plugin
    [ -d "$dir" ] && { echo "$dir/bin/duomira"; return; }
    mkdir -p "$dir/bin" "$dir/plugins/platforms"
    cp "$app" "$dir/bin/duomira"
    printf '[Paths]\nPlugins=%s\n' "$dir/plugins" >"$dir/bin/qt.conf"
    for plugin in "$platforms"/*.so; do
        [ "$1" = with ] || [[ "$(basename "$plugin")" != libqwayland-* ]] || continue
        ln -s "$plugin" "$dir/plugins/platforms/"
    done
    echo "$dir/bin/duomira"
}

# PLUGIN|X DISPLAY|EXPECTED: an X display given makes it a Wayland session with
# Xwayland, whose X display does not open either.
while IFS='|' read -r plugin x_display expected; do
    session=(-u DISPLAY)
    [ -z "$x_display" ] || session=(DISPLAY="$x_display" XDG_SESSION_TYPE=wayland)
    out=$(env -u QT_QPA_PLATFORM -u QT_PLUGIN_PATH -u QT_QPA_PLATFORM_PLUGIN_PATH "${session[@]}" \
        XDG_RUNTIME_DIR="$tmp/runtime" WAYLAND_DISPLAY=duomira-no-compositor \
        timeout 10 "$(program_for "$plugin")" 2>&1)
    rc=$?
    what="$plugin the plugin${x_display:+, X display $x_display}"
    e2e_expect_eq "$what: exit code" 1 "$rc"
    e2e_expect_eq "$what: what it says" "$expected" "$out"
done <<CASES
without||duomira: cannot start on Wayland: Qt's Wayland platform plugin is not installed (install the package $package)
with||duomira: cannot open the Wayland display "duomira-no-compositor"; to run it without one, use: xvfb-run -a duomira
with|:9999|duomira: cannot open the Wayland display "duomira-no-compositor" nor the display ":9999"; to run it without one, use: xvfb-run -a duomira
CASES
e2e_finish
