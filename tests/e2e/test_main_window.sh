#!/usr/bin/env bash
# The real program under Xvfb and openbox: its main window (title, client size,
# centred by its outer size, taskbar text, fixed border without maximise), the
# two ways of ending it checked here (Alt+F4, the Close button) with exit code
# 0, and the one-line hint when there is no display at all.
set -uo pipefail
app=${1:?usage: test_main_window.sh PATH_TO_DUOMIRA}
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
[ -x "$app" ] || e2e_die "no program at $app"

# Without any display: one line that says how to run it, a plain failure exit,
# no abort from Qt.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$app" 2>&1)
rc=$?
lines=$(printf '%s' "$out" | grep -c '')
if [ "$rc" -eq 0 ] || [ "$rc" -ge 124 ] || [ "$lines" -ne 1 ] || [[ "$out" != *xvfb-run* ]]; then
    e2e_fail "without a display: expected one line naming xvfb-run and an exit code 1-123," \
        "saw exit code $rc and:"
    printf '%s\n' "$out" | sed 's/^/    /' >&2
else
    e2e_log "ok: without a display it says '$out' and ends with $rc"
fi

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
