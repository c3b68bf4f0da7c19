#!/usr/bin/env bash
# The real program under Xvfb and openbox: its main window (title, client size,
# centred by its outer size, taskbar text, fixed border without maximise), an
# empty caption shown as an empty title bar, a message box centred by its outer
# size, the two panels opaque over a dark picture, the ways of ending it
# checked here (Alt+F4, the Close button, Alt+C on a Russian layout) with exit
# code 0, and the one-line hint when there is no display or it does not open.
set -uo pipefail
app=${1:?usage: test_main_window.sh PATH_TO_DUOMIRA}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=support/e2e/lib.sh
source "$here/../../support/e2e/lib.sh"
# shellcheck source=support/e2e/blink_lib.sh
source "$here/../../support/e2e/blink_lib.sh"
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

e2e_setup_with_pictures "$app"
pics=$e2e_pics shots=$e2e_shots
dark='#14141e'
convert -size 800x600 "xc:$dark" -type TrueColor "BMP3:$pics/dark.bmp" ||
    e2e_die "could not make the test picture"

# First run: the window, then Alt+F4 through the window manager.
e2e_start_in_pictures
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
# Started, with its icon and glyphs, it has loaded no image plugin: those are
# for pictures that the user opens, none of them a start-up's work.
plugins=$(grep -o '[^/]*/plugins/\(imageformats\|iconengines\)/[^ ]*' "/proc/$e2e_app_pid/maps" |
    sort -u | tr '\n' ' ')
e2e_expect_eq "image plugins loaded at start-up" "" "$plugins"
# On X11 the Wayland client library stays out of the process: the program's
# Wayland work-arounds take it only from Qt's Wayland platform.
wayland=$(grep -o '[^/]*libwayland-client[^ ]*' "/proc/$e2e_app_pid/maps" | sort -u | tr '\n' ' ')
e2e_expect_eq "Wayland client library loaded on X11" "" "$wayland"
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

# expect_empty_title WHEN: the title properties hold nothing, and the title
# bar shows nothing (one colour along its middle, between icon and buttons).
expect_empty_title() {
    local when=$1 shot=$shots/title-$2.png
    e2e_wait_until 5 bash -c "[ \"\$(xprop -id $wid _NET_WM_NAME)\" = '_NET_WM_NAME(UTF8_STRING) = \"\"' ]"
    e2e_expect_eq "_NET_WM_NAME $when" '_NET_WM_NAME(UTF8_STRING) = ""' "$(xprop -id "$wid" _NET_WM_NAME)"
    e2e_expect_eq "WM_NAME $when" 'WM_NAME(STRING) = ' "$(xprop -id "$wid" WM_NAME)"
    e2e_screenshot_framed "$wid" "$shot"
    local colours
    colours=$(convert "$shot" -crop "$((w - 200))x1+100+$((top / 2))" -unique-colors -format %w info:)
    e2e_expect_eq "colours along the title bar $when" 1 "$colours"
}
e2e_expect_eq "_NET_WM_NAME at start-up" "Duomira" "$(e2e_prop "$wid" _NET_WM_NAME)"
e2e_activate "$wid"
e2e_click "$wid" $((426 + 35)) 22 # "Blink Off", slot 2 never loaded: an empty caption
expect_empty_title "after Blink Off at start-up" blink-off

# "View 1" with slot 1 empty: the "Information" box, centred by its outer size.
e2e_click "$wid" $((136 + 27)) 22
e2e_wait_window "Information"
box=$e2e_wid
read -r bx by bw bh < <(e2e_client_geometry "$box")
read -r bl br bt bb < <(e2e_frame_extents "$box")
e2e_expect_eq "message box's frame top-left (outer $((bw + bl + br))x$((bh + bt + bb)) centred)" \
    "$(((E2E_SCREEN_W - bw - bl - br) / 2)),$(((E2E_SCREEN_H - bh - bt - bb) / 2))" \
    "$((bx - bl)),$((by - bt))"
e2e_key "$box" Return

# "Load 1", then OK with nothing selected: the caption is empty again.
e2e_activate "$wid"
e2e_click "$wid" 37 22
e2e_wait_window "Choose Picture"
e2e_click "$e2e_wid" $((316 + 44)) $((288 + 16))
blink_wait_title "$wid" ""
expect_empty_title "after OK with nothing selected" ok-empty

# A dark picture under both panels: each shows the window's face where it has
# no control, and the instructions panel hides the rate's OK where they overlap.
blink_load "$wid" 1 0 dark.bmp
points=("761 178" "670 476" "650 192" "670 210") # rate, instructions, the overlap twice
e2e_screenshot "$wid" "$shots/dark.png"
for at in "${points[@]}"; do
    # shellcheck disable=SC2086
    e2e_expect_eq "picture at $at before the panels" "$dark" "$(e2e_pixel "$shots/dark.png" $at)"
done
e2e_click "$wid" $((616 + 52)) 22 # "Instructions"
e2e_click "$wid" $((504 + 53)) 22 # "Set Blink Rate"
sleep 0.3
e2e_screenshot "$wid" "$shots/panels.png"
face=$(e2e_pixel "$shots/panels.png" 820 20) # the window right of the command row
for at in "${points[@]}"; do
    # shellcheck disable=SC2086
    e2e_expect_eq "panel face at $at over the picture" "$face" "$(e2e_pixel "$shots/panels.png" $at)"
done

e2e_alt_f4 "$wid"
e2e_wait_exit 10
e2e_expect_eq "exit code after Alt+F4" 0 "$e2e_exit_code"

# Second run: a click on "Close" (client 726,6, 73 x 33), at its centre.
e2e_start_app "$e2e_program"
e2e_wait_window "Duomira"
wid=$e2e_wid
e2e_activate "$wid"
e2e_click "$wid" $((726 + 73 / 2)) $((6 + 33 / 2))
e2e_wait_exit 10
e2e_expect_eq "exit code after a click on Close" 0 "$e2e_exit_code"

# Third run: the Russian group active, Alt and the C key (Cyrillic es) press
# "Close", as Qt's own access keys would.
setxkbmap -layout us,ru || e2e_die "could not set the keyboard layouts"
e2e_start_app "$e2e_program"
e2e_wait_window "Duomira"
e2e_key "$e2e_wid" alt+Cyrillic_es
e2e_wait_exit 10
e2e_expect_eq "exit code after Alt+C on the Russian layout" 0 "$e2e_exit_code"

e2e_finish
