#!/usr/bin/env bash
# The Windows program as a user gets it: the zip unpacked into a fresh folder
# and its duomira.exe run under Wine (nothing on WINEPATH), Xvfb and openbox,
# driven with real clicks and keys. The main window's title and client size;
# the chooser on a folder under Z:; a bitmap and a JPEG file loaded through it
# with their pixels exact on screen; " Blink On" alternating them; the
# blink-rate entry applied; a message box answered with Escape; Alt+C ending
# the program with code 0.
set -uo pipefail
zip=${1:?usage: test_program.sh PATH_TO_ZIP}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=support/e2e/lib.sh
source "$here/../../support/e2e/lib.sh"
# shellcheck source=support/e2e/blink_lib.sh
source "$here/../../support/e2e/blink_lib.sh"
# shellcheck source=support/e2e/wine_lib.sh
source "$here/../../support/e2e/wine_lib.sh"

wine_e2e_setup
pics=$e2e_tmp/pictures shots=$e2e_tmp/shots
mkdir -p "$pics" "$shots"
wine_unpack "$zip"

# a.bmp, and b.jpg made from the second blink picture (4:4:4, so that no
# upsampling is involved); its reference pixels are libjpeg-turbo's decode.
blink_make_pictures "$e2e_tmp" || e2e_die "could not make the test pictures"
cp "$e2e_tmp/a.bmp" "$pics/a.bmp"
convert "$e2e_tmp/b.bmp" -quality 92 -sampling-factor 1x1 "$pics/b.jpg" &&
    convert "$pics/b.jpg" -type TrueColor "PNG24:$shots/b-decoded.png" ||
    e2e_die "could not make the JPEG file"

cd "$pics" || e2e_die "no folder $pics"
e2e_start_app "$WINE" "$program"
e2e_wait_window "Duomira"
main=$e2e_wid
read -r _ _ w h < <(e2e_client_geometry "$main")
e2e_expect_eq "main window's client size" "834x683" "${w}x${h}"
e2e_expect_eq "main window's title (_NET_WM_NAME)" "Duomira" "$(e2e_prop "$main" _NET_WM_NAME)"
e2e_screenshot_framed "$main" "$shots/main.png"

# "View 1" with slot 1 empty: the "Information" box, which Escape answers.
e2e_activate "$main"
e2e_click "$main" $((136 + 27)) 22
e2e_wait_window "Information"
box=$e2e_wid
e2e_screenshot_framed "$box" "$shots/information.png"
e2e_key "$box" Escape
if e2e_wait_until 10 e2e_window_gone "$box"; then
    e2e_log "ok: Escape closed the Information box"
else
    e2e_fail "the Information box is still shown after Escape"
fi

# The chooser, on the folder the program started in (Z:\tmp\...), and its
# drive box dropped down for the record (Alt+V, then Alt+Down).
e2e_activate "$main"
e2e_click "$main" 37 22 # "Load 1"
e2e_wait_window "Choose Picture"
chooser=$e2e_wid
read -r _ _ cw ch < <(e2e_client_geometry "$chooser")
e2e_expect_eq "chooser's client size" "424x334" "${cw}x${ch}"
e2e_screenshot_framed "$chooser" "$shots/chooser.png"
e2e_key "$chooser" alt+v alt+Down
sleep 0.5
import -window root "PNG24:$shots/drives.png"
e2e_key "$chooser" Escape # closes the drop-down only
sleep 0.3
[ -n "$(e2e_find_window "Choose Picture")" ] || e2e_die "Escape on the drop-down closed the chooser"
e2e_click "$chooser" 50 $((56 + 2 + 8)) # a.bmp, row 0
e2e_click "$chooser" $((316 + 44)) $((288 + 16))
blink_wait_title "$main" "a.bmp"
blink_load "$main" 2 1 b.jpg

sleep 0.3
blink_shoot "$main" "$shots/front-2.png"
e2e_expect_eq "b.jpg on screen against libjpeg-turbo's decode: differing pixels" 0 \
    "$(compare -metric AE "$shots/b-decoded.png" "$shots/front-2.png" null: 2>&1)"
e2e_click "$main" $((136 + 27)) 22 # "View 1"
sleep 0.3
blink_shoot "$main" "$shots/front-1.png"
e2e_expect_eq "a.bmp on screen: differing pixels" 0 \
    "$(compare -metric AE "$pics/a.bmp" "$shots/front-1.png" null: 2>&1)"

e2e_click "$main" $((347 + 35)) 22 # " Blink On"
blink_wait_title "$main" "Comparing a.bmp & b.jpg"
blink_series "$main" 2500 "$shots" "$pics/a.bmp" "$shots/b-decoded.png" >"$shots/series-500.txt"
blink_check_alternation "$shots/series-500.txt" 500 150

e2e_click "$main" $((504 + 53)) 22 # "Set Blink Rate"
sleep 0.3
e2e_click "$main" $((577 + 16)) $((158 + 12)) # into the entry
e2e_key "$main" ctrl+a 1 0 Return
sleep 0.3
blink_series "$main" 3500 "$shots" "$pics/a.bmp" "$shots/b-decoded.png" >"$shots/series-1000.txt"
blink_check_alternation "$shots/series-1000.txt" 1000 150
e2e_click "$main" $((426 + 35)) 22 # "Blink Off"
e2e_screenshot_framed "$main" "$shots/main-loaded.png"

e2e_key "$main" alt+c
e2e_wait_exit 20
e2e_expect_eq "exit code after Alt+C" 0 "$e2e_exit_code"

if [ -n "${DUOMIRA_E2E_SHOTS:-}" ]; then
    mkdir -p "$DUOMIRA_E2E_SHOTS" && cp "$shots"/*.png "$DUOMIRA_E2E_SHOTS/"
fi
e2e_finish
