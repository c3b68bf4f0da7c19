#!/usr/bin/env bash
# On an X server with the Present extension (Xvfb with a stated fake refresh,
# $E2E_FPS, 60 unless set), the display area is a window of the program's own
# whose frames are presented on the vertical blank. Two pictures loaded, then
# blinking every 100 ms while a second client watches that window's
# completion events: every flip the program asks for completes exactly once,
# copied whole (none skipped or replaced), each on a later blank than the
# last, and on the blanks' grid. The indicator beside " Blink On" is a window
# of its own too, whose "1" and "2" are presented on the same blanks as the
# pictures. Screenshots after flips show one whole picture each, and the
# indicator exactly as the toolkit draws it (the same program told to leave
# Present alone); while the indicator has the focus, the toolkit draws it.
set -uo pipefail
app=${1:?usage: test_present_flips.sh PATH_TO_DUOMIRA}
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$(dirname "$app")" && pwd)
watch=$build/support/present_watch
fps=${E2E_FPS:-60}
export E2E_FPS=$fps
# shellcheck source=support/e2e/lib.sh
source "$here/../../support/e2e/lib.sh"
# shellcheck source=support/e2e/blink_lib.sh
source "$here/../../support/e2e/blink_lib.sh"
[ -x "$watch" ] || e2e_die "no $watch: build the support tools"
blink_start_with_pictures "$app"
pics=$e2e_pics shots=$e2e_shots
main=$e2e_wid
extensions=$(xdpyinfo -queryExtensions 2>/dev/null)
[[ $extensions == *"Present "* ]] || e2e_die "this Xvfb has no Present extension"

blink_load "$main" 1 0 a.bmp
blink_load "$main" 2 1 b.bmp
# The display area's own window: 813 x 613 at 10,58 of the client area.
surface=$(xwininfo -children -id "$main" | awk '/^ +0x/ && /813x613\+10\+58/ {print $1; exit}')
[ -n "$surface" ] || e2e_die "no window of the display area's own under the main window"
# The indicator's: 17 x 24 at 316,10.
indicator=$(xwininfo -children -id "$main" | awk '/^ +0x/ && /17x24\+316\+10/ {print $1; exit}')
[ -n "$indicator" ] || e2e_die "no window of the indicator's own under the main window"

e2e_click "$main" $((504 + 53)) 22            # "Set Blink Rate"
e2e_click "$main" $((577 + 16)) $((158 + 12)) # into its entry
e2e_key "$main" ctrl+a 1 Return

blink_watch_presents "$watch" "$surface" completed
blink_watch_presents "$watch" "$indicator" indicated
e2e_activate "$main"
e2e_click "$main" $((347 + 35)) 22 # " Blink On"
blink_wait_title "$main" "Comparing a.bmp & b.bmp"
sleep 2
e2e_click "$main" $((426 + 35)) 22 # "Blink Off"
title_is_not_comparing() { [[ $(xdotool getwindowname "$main" 2>/dev/null) != Comparing* ]]; }
e2e_wait_until "$E2E_TIMEOUT" title_is_not_comparing || e2e_fail "blinking did not stop"
sleep 0.3
blink_watch_stop

report=$(python3 - "$e2e_tmp/completed" "$fps" "$e2e_tmp/indicated" <<'PY'
import sys
rows = [tuple(int(v) for v in line.split()) for line in open(sys.argv[1])]
fps = int(sys.argv[2])
indicated = [tuple(int(v) for v in line.split()) for line in open(sys.argv[3])]
problems = []
# Each flip's indicator change on the picture's blank: a request is made for
# both in the same tick and sent in one write, so only where the server takes
# the two either side of the moment it counts the next blank from does the
# indicator's land one blank later (once in a run at most). Before the first
# flip the indicator may have been drawn again (the window activated).
indicated = [r for r in indicated if rows and r[3] >= rows[0][3]]
lags = [i[3] - p[3] for p, i in zip(rows, indicated)]
if len(indicated) != len(rows) or any(lag not in (0, 1) for lag in lags) or sum(lags) > 1:
    problems.append(f"the indicator's blanks {[r[3] for r in indicated]} are not the pictures' "
                    f"{[r[3] for r in rows]}")
if any(r[4] != 0 for r in indicated):
    problems.append("not every indicator frame was copied whole")
if len(rows) < 10:
    problems.append(f"only {len(rows)} frames completed in 2 s of blinking every 100 ms")
serials = [r[1] for r in rows]
if len(set(serials)) != len(serials):
    problems.append("a frame completed twice")
if any(b != a + 1 for a, b in zip(serials, serials[1:])):
    problems.append(f"frames asked for were lost or replaced: serials {serials}")
if any(r[4] != 0 for r in rows):
    problems.append(f"not every frame was copied whole: modes {[r[4] for r in rows]}")
mscs = [r[3] for r in rows]
if any(b <= a for a, b in zip(mscs, mscs[1:])):
    problems.append(f"two frames on one blank, or out of order: msc {mscs}")
# On the blanks' grid: Xvfb's blank n falls at n x (1000000 / fps) us of the
# monotonic clock, and its timer runs a little early or, on a busy machine,
# late. A frame copied at once rather than on a blank would land anywhere
# within half a frame of it, so most must lie within a quarter.
interval = 1000000 // fps
near = [r for r in rows if abs(r[2] - r[3] * interval) <= interval / 4]
if len(near) < 0.75 * len(rows):
    problems.append(f"only {len(near)} of {len(rows)} frames within a quarter frame of a blank")
print("; ".join(problems) if problems else "ok")
PY
)
e2e_expect_eq "frames presented on the vertical blank at $fps Hz" ok "$report"

# Still blinking by hand: each view in front shows its picture whole, and the
# indicator its number (kept for the comparison below).
view_both() {
    local tag=$1 slot
    for slot in 1 2; do
        e2e_click "$main" $((slot == 1 ? 136 + 27 : 198 + 27)) 22
        sleep 0.2
        file=$pics/$([ "$slot" = 1 ] && echo a || echo b).bmp
        e2e_screenshot "$main" "$shots/$tag$slot.png"
        differing=$(compare -metric AE "$file" \
            "$shots/$tag$slot.png[${BLINK_PIC_W}x${BLINK_PIC_H}+${BLINK_PIC_X}+${BLINK_PIC_Y}]" null: 2>&1)
        e2e_expect_eq "$tag View $slot: pixels differing from $(basename "$file")" 0 "$differing"
        convert "$shots/$tag$slot.png[17x24+316+10]" +repage "PNG24:$shots/$tag$slot.number.png"
    done
}
view_both presented

# With the focus the indicator is the toolkit's (its cursor blinks): the
# indicator's window is gone until the focus leaves.
map_state() { xwininfo -id "$indicator" 2>/dev/null | awk '/Map State/ {print $3}'; }
map_state_is() { [ "$(map_state)" = "$1" ]; }
e2e_click "$main" $((316 + 8)) 22
e2e_wait_until "$E2E_TIMEOUT" map_state_is IsUnMapped ||
    e2e_fail "the indicator's window stays over the focused indicator: $(map_state)"
e2e_click "$main" $((136 + 27)) 22 # "View 1" takes the focus
e2e_wait_until "$E2E_TIMEOUT" map_state_is IsViewable ||
    e2e_fail "the indicator's window did not come back: $(map_state)"

# A number shown from its kept frame is taken by the edit itself only once
# anything may look at it: View 2 then View 1 shows "1" from its frame. The
# chooser then blocks the window, which has the frames drawn again from the
# edit: they must show "1" still.
e2e_click "$main" $((198 + 27)) 22
sleep 0.2
e2e_click "$main" $((136 + 27)) 22
sleep 0.2
e2e_click "$main" $((10 + 27)) 22 # "Load 1"
e2e_wait_window "Choose Picture"
e2e_key "$e2e_wid" Escape
blink_wait_title "$main" a.bmp
sleep 0.3
e2e_screenshot "$main" "$shots/after-chooser.png"
convert "$shots/after-chooser.png[17x24+316+10]" +repage "PNG24:$shots/after-chooser.number.png"
differing=$(compare -metric AE "$shots/presented1.number.png" "$shots/after-chooser.number.png" \
    null: 2>&1)
e2e_expect_eq "indicator after the chooser: pixels differing from \"1\"" 0 "$differing"

# The toolkit's own drawing of the same states.
e2e_kill "$e2e_app_pid"
export DUOMIRA_NO_PRESENT=1
e2e_start_in_pictures
unset DUOMIRA_NO_PRESENT
main=$e2e_wid
blink_load "$main" 1 0 a.bmp
blink_load "$main" 2 1 b.bmp
e2e_activate "$main"
view_both drawn
for slot in 1 2; do
    differing=$(compare -metric AE "$shots/presented$slot.number.png" \
        "$shots/drawn$slot.number.png" null: 2>&1)
    e2e_expect_eq "indicator \"$slot\": pixels differing from the toolkit's drawing" 0 "$differing"
done
differing=$(compare -metric AE "$shots/presented1.number.png" "$shots/presented2.number.png" \
    null: 2>&1)
[ "$differing" != 0 ] || e2e_fail "the indicator shows the same for 1 and 2"

e2e_finish
