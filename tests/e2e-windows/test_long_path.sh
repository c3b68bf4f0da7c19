#!/usr/bin/env bash
# A picture whose path is longer than 260 characters, the old limit of a
# Windows path, loads through the chooser of the Windows program under Wine,
# Xvfb and openbox: three folders entered by double clicks in the folder list,
# the file chosen in the file list and previewed, OK, and the main window
# titled with its name.
set -uo pipefail
zip=${1:?usage: test_long_path.sh PATH_TO_ZIP}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=support/e2e/lib.sh
source "$here/../../support/e2e/lib.sh"
# shellcheck source=support/e2e/blink_lib.sh
source "$here/../../support/e2e/blink_lib.sh"
# shellcheck source=support/e2e/wine_lib.sh
source "$here/../../support/e2e/wine_lib.sh"

wine_e2e_setup
mkdir -p "$e2e_tmp/start"
wine_unpack "$zip"

# Three folders of 90 characters below the start folder (Wine itself cannot
# start a program in a folder that deep: the chooser walks there).
long_name() { printf "$1%.0s" $(seq 90); }
deep=$e2e_tmp/start/$(long_name a)/$(long_name b)/$(long_name c)
mkdir -p "$deep" || e2e_die "cannot make $deep"
convert -size 40x30 xc:green "BMP3:$deep/long.bmp" || e2e_die "could not make the picture"
windows_path="Z:${deep//\//\\}\\long.bmp"
[ ${#windows_path} -gt 260 ] || e2e_die "the path is only ${#windows_path} characters long"
e2e_log "the picture's path: ${#windows_path} characters"

# window_pixel WID X Y: a pixel of the window's client area, as "#rrggbb".
window_pixel() {
    import -window "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*\(#[0-9A-Fa-f]\{6\}\).*/\1/p' | head -n 1 | tr 'A-F' 'a-f'
}
pixel_is_not() { [ "$(window_pixel "$1" "$2" "$3")" != "$4" ]; }
pixel_is() { [ "$(window_pixel "$1" "$2" "$3")" = "$4" ]; }

cd "$e2e_tmp/start" || e2e_die "no folder $e2e_tmp/start"
e2e_start_app "$WINE" "$program"
e2e_wait_window "Duomira"
main=$e2e_wid
e2e_activate "$main"
e2e_click "$main" 37 22 # "Load 1"
e2e_wait_window "Choose Picture"
chooser=$e2e_wid

# The folder list (160,56 inside a 2-pixel frame, 16-pixel rows) starts on
# Z:\, tmp, the test's folder, start (row 3); each folder entered becomes the
# highlighted line, its one subfolder the line below it.
start_row=$(($(tr -cd '/' <<<"$e2e_tmp/start" | wc -c)))
for depth in 1 2 3; do
    row=$((start_row + depth))
    y=$((56 + 2 + 8 + 16 * row))
    xdotool mousemove --sync --window "$chooser" 230 "$y" click --repeat 2 --delay 60 1
    e2e_wait_until 10 pixel_is_not "$chooser" 300 "$y" "#ffffff" ||
        e2e_die "the folder list did not enter the folder on row $row"
done
e2e_click "$chooser" 50 $((56 + 2 + 8)) # long.bmp, the one file
if e2e_wait_until 10 pixel_is "$chooser" $((316 + 12 + 38)) $((8 + 16 + 42)) "#008000"; then
    e2e_log "ok: the preview shows the picture"
else
    e2e_fail "no preview of $windows_path (is a warning box shown?)"
fi
e2e_click "$chooser" $((316 + 44)) $((288 + 16)) # OK
blink_wait_title "$main" "long.bmp"
e2e_key "$main" alt+c
e2e_wait_exit 20
e2e_expect_eq "exit code after Alt+C" 0 "$e2e_exit_code"
e2e_finish
