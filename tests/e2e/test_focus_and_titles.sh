#!/usr/bin/env bash
# The real program under Xvfb and openbox, with real clicks and keys: a click
# where no control is leaves the focus on the button that had it (in the main
# window Enter then still presses "Load 1"; in the chooser, with Cancel
# focused, Enter presses Cancel, not OK); the title bar (_NET_WM_NAME) names
# the picture that the slot holds after OK on a file that failed to preview,
# and the picture in front after " Blink On" and "Blink Off" with no blink step
# in between.
set -uo pipefail
app=${1:?usage: test_focus_and_titles.sh PATH_TO_DUOMIRA}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=support/e2e/lib.sh
source "$here/../../support/e2e/lib.sh"
# shellcheck source=support/e2e/blink_lib.sh
source "$here/../../support/e2e/blink_lib.sh"
e2e_setup_with_pictures "$app"
pics=$e2e_pics shots=$e2e_shots
blink_make_pictures "$pics" || e2e_die "could not make the test pictures"
printf 'not a picture\n' >"$pics/notes.bmp"
e2e_start_in_pictures
main=$e2e_wid

# shellcheck disable=SC2317 # called through e2e_wait_until
net_wm_name_is() { [ "$(e2e_prop "$1" _NET_WM_NAME)" = "$2" ]; }
# expect_title WHAT TITLE: the main window's title bar text comes in time.
expect_title() {
    if e2e_wait_until 5 net_wm_name_is "$main" "$2"; then
        e2e_log "ok: $1: _NET_WM_NAME is '$2'"
    else
        e2e_fail "$1: _NET_WM_NAME: expected '$2', saw '$(e2e_prop "$main" _NET_WM_NAME)'"
    fi
}
# File list rows (16 pixels, inside the 2-pixel frame at 12,56): a.bmp, b.bmp, notes.bmp.
file_row() { e2e_click "$1" 50 $((56 + 2 + 16 * $2 + 8)); }

# Main window, "Load 1" focused at start-up: clicks on the face, the bevel,
# the label and the display area, then Enter opens the chooser.
e2e_activate "$main"
for at in "820 30" "400 43" "270 20" "400 400"; do
    # shellcheck disable=SC2086
    e2e_click "$main" $at
done
e2e_screenshot "$main" "$shots/after-clicks.png"
e2e_key "$main" Return
if e2e_wait_until 5 bash -c "[ -n \"\$(xdotool search --onlyvisible --name '^Choose Picture\$')\" ]"; then
    e2e_log "ok: Enter after clicks on empty places pressed Load 1"
else
    e2e_die "Enter after clicks on empty places opened no chooser"
fi
e2e_wait_window "Choose Picture"
chooser=$e2e_wid
expect_title "Load 1 pressed by Enter" "Loading Picture 1"

# Chooser: a.bmp previewed, Cancel focused (Shift+Tab from the file-name box
# that the first opening focuses), clicks on the face, a label and the
# preview, then Enter: Cancel, so the slot stays empty.
file_row "$chooser" 0
e2e_key "$chooser" shift+Tab shift+Tab
for at in "152 150" "20 18" "366 66"; do
    # shellcheck disable=SC2086
    e2e_click "$chooser" $at
done
e2e_screenshot "$chooser" "$shots/chooser-after-clicks.png"
e2e_key "$chooser" Return
e2e_wait_until 5 e2e_window_gone "$chooser" || e2e_fail "Enter did not close the chooser"
expect_title "Enter after clicks in the chooser pressed Cancel" "Loading Picture 1"

# OK after a file that failed to preview: the slot holds a.bmp and is named so.
e2e_activate "$main"
e2e_click "$main" 37 22 # "Load 1"
e2e_wait_window "Choose Picture"
chooser=$e2e_wid
file_row "$chooser" 0
file_row "$chooser" 2 # notes.bmp: the warning box
e2e_wait_window "Warning"
e2e_key "$e2e_wid" Return
e2e_wait_until 5 e2e_window_gone "$e2e_wid" || e2e_fail "the warning box stayed"
e2e_click "$chooser" $((316 + 44)) $((288 + 16)) # OK
expect_title "OK after notes.bmp failed to preview" "a.bmp"
sleep 0.3
e2e_screenshot "$main" "$shots/after-failed-preview.png"
e2e_expect_eq "slot 1 shows a.bmp: differing pixels" 0 \
    "$(compare -metric AE "$pics/a.bmp" \
        "$shots/after-failed-preview.png[${BLINK_PIC_W}x${BLINK_PIC_H}+${BLINK_PIC_X}+${BLINK_PIC_Y}]" \
        null: 2>&1)"

# Blink Off with no step: picture 1 brought to the front by "View 1", a rate
# of 100 tenths so that no step comes, " Blink On", "Blink Off".
blink_load "$main" 2 1 b.bmp
e2e_click "$main" $((136 + 27)) 22 # "View 1"
expect_title "View 1" "a.bmp"
e2e_click "$main" $((504 + 53)) 22       # "Set Blink Rate"
e2e_click "$main" $((577 + 16)) $((158 + 12)) # into the entry
e2e_key "$main" ctrl+a 1 0 0 Return
e2e_click "$main" $((347 + 35)) 22 # " Blink On"
expect_title "Blink On" "Comparing a.bmp & b.bmp"
e2e_click "$main" $((426 + 35)) 22 # "Blink Off"
expect_title "Blink Off with picture 1 in front and no step" "a.bmp"

e2e_finish
