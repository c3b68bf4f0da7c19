#!/usr/bin/env bash
# The real program under Xvfb and openbox: two bitmaps loaded through the
# chooser with real clicks, each shown unscaled at the display area's top-left
# (nothing of it beyond its own rectangle), then " Blink On": the "Comparing "
# title, and screenshots over about 3 s showing the two pictures taking turns
# every 500 ms, each shot one whole picture, never a blank or mixed frame.
set -uo pipefail
app=${1:?usage: test_blink.sh PATH_TO_DUOMIRA}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=support/e2e/lib.sh
source "$here/../../support/e2e/lib.sh"
# shellcheck source=support/e2e/blink_lib.sh
source "$here/../../support/e2e/blink_lib.sh"
blink_start_with_pictures "$app"
pics=$e2e_pics shots=$e2e_shots
main=$e2e_wid

e2e_screenshot "$main" "$shots/empty.png"
background=$(e2e_pixel "$shots/empty.png" 400 400)

# expect_picture_shown WHAT FILE: the screen holds the file's pixels at the
# display area's top-left, one to one, and the display area's background
# just outside that rectangle on all four sides.
expect_picture_shown() {
    local what=$1 file=$2 shot=$shots/$1.png x y w h
    x=$BLINK_PIC_X y=$BLINK_PIC_Y w=$BLINK_PIC_W h=$BLINK_PIC_H
    e2e_screenshot "$main" "$shot"
    local differing
    differing=$(compare -metric AE "$file" "${shot}[${w}x${h}+${x}+${y}]" null: 2>&1)
    e2e_expect_eq "$what: pixels differing from $(basename "$file") at $x,$y" 0 "$differing"
    local outside=""
    for at in "$((x - 1)) $((y + h / 2))" "$((x + w)) $((y + h / 2))" \
        "$((x + w / 2)) $((y - 1))" "$((x + w / 2)) $((y + h))"; do
        # shellcheck disable=SC2086
        outside+=" $(e2e_pixel "$shot" $at)"
    done
    e2e_expect_eq "$what: display area just outside the picture" \
        "$background $background $background $background" "${outside# }"
}

blink_load "$main" 1 0 a.bmp
expect_picture_shown "after Load 1" "$pics/a.bmp"
blink_load "$main" 2 1 b.bmp
expect_picture_shown "after Load 2" "$pics/b.bmp"
# With the Present extension (and not told otherwise) the display area is a window of its own, whose
# frames the program presents; without it the toolkit draws there.
own=$(xwininfo -children -id "$main" | grep -c ' 813x613+10+58 ')
[ "${DUOMIRA_NO_PRESENT:-}" = 1 ] && expected=0 || expected=1
e2e_expect_eq "windows of the display area's own" "$expected" "$own"

e2e_activate "$main"
e2e_click "$main" $((347 + 35)) 22
blink_wait_title "$main" "Comparing a.bmp & b.bmp"
blink_series "$main" 3000 "$shots" "$pics/a.bmp" "$pics/b.bmp" >"$shots/series.txt"
blink_check_alternation "$shots/series.txt" 500

e2e_finish
