#!/usr/bin/env bash
# The real program on a screen of 800 x 600, smaller than the main window: the
# main window at the screen's top-left corner, and the chooser wholly on the
# screen, moved up from its designed corner, and again after the user has
# dragged it partly off the screen.
set -uo pipefail
app=${1:?usage: test_small_screen.sh PATH_TO_DUOMIRA}
# shellcheck source=support/e2e/lib.sh
source "$(dirname "$0")/../../support/e2e/lib.sh"
E2E_SCREEN_W=800
E2E_SCREEN_H=600
e2e_setup_with_pictures "$app"

# frame_rect WID: "X Y W H" of the window with the manager's frame.
frame_rect() {
    local x y w h l r t b
    read -r x y w h < <(e2e_client_geometry "$1")
    read -r l r t b < <(e2e_frame_extents "$1")
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# open_chooser: "Load 1", sets chooser. The pointer leaves the button first:
# xdotool's synchronous move waits long for a pointer already in place.
open_chooser() {
    xdotool mousemove 400 300
    e2e_click "$main" 37 22
    e2e_wait_window "Choose Picture"
    chooser=$e2e_wid
}

e2e_start_in_pictures
main=$e2e_wid
read -r x y _ _ < <(frame_rect "$main")
e2e_expect_eq "main window's frame corner" "0,0" "$x,$y"

open_chooser
read -r x y w h < <(frame_rect "$chooser")
e2e_expect_eq "chooser's frame: designed left, moved up to end at the bottom" \
    "195,$((600 - h))" "$x,$y"

# Moved over the bottom-right corner (as a drag of its title bar ends), closed,
# opened again.
moved_over_corner() {
    local x y
    read -r x y _ _ < <(frame_rect "$chooser")
    [ "$x" -gt 400 ] && [ "$y" -gt 300 ]
}
xdotool windowmove "$chooser" 700 550
e2e_wait_until 5 moved_over_corner || e2e_fail "the chooser was not moved: $(frame_rect "$chooser")"
e2e_key "$chooser" Escape
e2e_wait_until 5 e2e_window_gone "$chooser" || e2e_fail "Escape did not close the chooser"
open_chooser
read -r x y w h < <(frame_rect "$chooser")
e2e_expect_eq "chooser's frame after it was left over the corner" \
    "$((800 - w)),$((600 - h))" "$x,$y"

e2e_key "$chooser" Escape
e2e_wait_until 5 e2e_window_gone "$chooser"
e2e_alt_f4 "$main"
e2e_wait_exit 10
e2e_expect_eq "exit code" 0 "$e2e_exit_code"
e2e_finish
