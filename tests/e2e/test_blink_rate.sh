#!/usr/bin/env bash
# The real program under Xvfb and openbox: two bitmaps loaded through the
# chooser, " Blink On", then the rate set to 10 tenths while blinking with real
# clicks and keys ("Set Blink Rate", a click into the entry, Ctrl+A, "10",
# Enter): the panel goes away, and screenshots over about 4.5 s show the two
# pictures taking turns every second, each shot one whole picture.
set -uo pipefail
app=${1:?usage: test_blink_rate.sh PATH_TO_DUOMIRA}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=support/e2e/lib.sh
source "$here/../../support/e2e/lib.sh"
# shellcheck source=support/e2e/blink_lib.sh
source "$here/../../support/e2e/blink_lib.sh"
blink_start_with_pictures "$app"
pics=$e2e_pics shots=$e2e_shots
main=$e2e_wid
e2e_screenshot "$main" "$shots/empty.png"
# Inside the blink-rate panel's entry (client 577,158, 33 x 24), right of its text.
panel_x=$((577 + 28)) panel_y=$((158 + 6))
background=$(e2e_pixel "$shots/empty.png" "$panel_x" "$panel_y")

blink_load "$main" 1 0 a.bmp
blink_load "$main" 2 1 b.bmp
e2e_activate "$main"
e2e_click "$main" $((347 + 35)) 22
blink_wait_title "$main" "Comparing a.bmp & b.bmp"

e2e_click "$main" $((504 + 53)) 22 # "Set Blink Rate"
sleep 0.3
e2e_screenshot "$main" "$shots/panel.png"
panel=$(e2e_pixel "$shots/panel.png" "$panel_x" "$panel_y")
if [ "$panel" != "$background" ]; then
    e2e_log "ok: the blink-rate panel shows ($panel_x,$panel_y is $panel)"
else
    e2e_fail "the blink-rate panel did not show ($panel_x,$panel_y is $panel)"
fi
e2e_click "$main" $((577 + 16)) $((158 + 12)) # into the entry
e2e_key "$main" ctrl+a 1 0 Return
sleep 0.3
e2e_screenshot "$main" "$shots/applied.png"
e2e_expect_eq "display area where the panel was, after Enter" "$background" \
    "$(e2e_pixel "$shots/applied.png" "$panel_x" "$panel_y")"

blink_series "$main" 4500 "$shots" "$pics/a.bmp" "$pics/b.bmp" >"$shots/series.txt"
blink_check_alternation "$shots/series.txt" 1000 150

e2e_finish
