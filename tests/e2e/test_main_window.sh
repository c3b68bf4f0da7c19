#!/usr/bin/env bash
# The real program under Xvfb and openbox: its main window (title, client size,
# centred by its outer size, taskbar text, fixed border without maximise), the
# two ways of ending it checked here (Alt+F4, the Close button) with exit code
# 0, and the one-line hint when there is no display or it does not open.
set -uo pipefail
app=${1:?usage: test_main_window.sh PATH_TO_DUOMIRA}
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
[ -x "$app" ] || e2e_die "no program at $app"

# Without any display, or with one that does not open: one line that says how
# to run it, exit code 1, no abort from Qt. The platform is left to the program.
hint_runtime=$(mktemp -d) && chmod 0700 "$hint_runtime"
no_x_display=":$((600 + RANDOM % 300))"
while [ -e "/tmp/.X11-unix/X${no_x_display#:}" ]; do no_x_display=":$((${no_x_display#:} + 1))"; done
for case in "no display" "an X display that does not open" "a Wayland display that does not open"; do
    vars=()
    case $case in
    "an X display"*) vars=("DISPLAY=$no_x_display") ;;
    "a Wayland"*) vars=("WAYLAND_DISPLAY=duomira-no-such-display") ;;
    esac
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$hint_runtime" \
        "${vars[@]}" timeout 10 "$app" 2>&1)
    rc=$?
    lines=$(printf '%s' "$out" | grep -c '')
    if [ "$rc" -ne 1 ] || [ "$lines" -ne 1 ] || [[ "$out" != *xvfb-run* ]]; then
        e2e_fail "$case: expected one line naming xvfb-run and exit code 1, saw exit code $rc and:"
        printf '%s\n' "$out" | sed 's/^/    /' >&2
    else
        e2e_log "ok: $case: it says '$out' and ends with $rc"
    fi
done
rm -rf "$hint_runtime"

e2e_setup

# First run: the window, then Alt+F4 through the window manager.
e2e_start_app "$app"
e2e_wait_window "Duomira"
wid=$e2e_wid

read -r x y w h < <(e2e_client_geometry "$wid")
read -r left right top bottom < <(e2e_frame_extents "$wid")
e2e_expect_eq "client size" "834x683" "${w}x${h}"
outer_w=$((w + left + right))
outer_h=$((h + top + bottom))
expected_x=$(((E2E_SCREEN_W - outer_w) / 2 + left))
expected_y=$(((E2E_SCREEN_H - outer_h) / 2 + top))
e2e_expect_eq "client position (outer ${outer_w}x${outer_h} centred, frame $left $right $top $bottom)" \
    "$expected_x,$expected_y" "$x,$y"
e2e_expect_eq "_NET_WM_ICON_NAME" "Duomira" "$(e2e_prop "$wid" _NET_WM_ICON_NAME)"
e2e_expect_eq "WM_CLASS" 'duomira", "Duomira' "$(e2e_prop "$wid" WM_CLASS)"
# What the window manager lets the user do with it: a fixed border with
# minimise and close, no maximise.
actions=$(e2e_prop "$wid" _NET_WM_ALLOWED_ACTIONS | tr -d " ")
for action in MINIMIZE CLOSE; do
    [[ ",$actions," == *"_NET_WM_ACTION_$action,"* ]] ||
        e2e_fail "window manager does not allow $action; allowed: $actions"
done
for action in MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
    [[ ",$actions," != *"_NET_WM_ACTION_$action,"* ]] ||
        e2e_fail "window manager allows $action; allowed: $actions"
done

e2e_key "$wid" alt+F4
e2e_wait_exit 10
e2e_expect_eq "exit code after Alt+F4" 0 "$e2e_exit_code"

# Second run: a click on "Close" (client 726,6, 73 x 33), at its centre.
e2e_start_app "$app"
e2e_wait_window "Duomira"
wid=$e2e_wid
e2e_activate "$wid"
e2e_click "$wid" $((726 + 73 / 2)) $((6 + 33 / 2))
e2e_wait_exit 10
e2e_expect_eq "exit code after a click on Close" 0 "$e2e_exit_code"

e2e_finish
