#!/usr/bin/env bash
# The real program under Xvfb and openbox: "Load 1" opens the picture chooser
# where it was designed to stand, on the folder the program started in; a file
# picked with real clicks shows in the preview stretched to exactly 77 x 85
# (nearest neighbour, aspect not kept); an arrow key loads the next file; OK
# closes the chooser and the main window takes the picked file. A right or a
# middle click in the file list selects nothing: OK then takes the file that
# the left click picked, in the title bar and in the main window's pixels.
set -uo pipefail
app=${1:?usage: test_chooser.sh PATH_TO_DUOMIRA}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=support/e2e/lib.sh
source "$here/../../support/e2e/lib.sh"
e2e_setup_with_pictures "$app"
pics=$e2e_pics shots=$e2e_shots

# make_preview_pair SMALL BIG W H SX SY: SMALL is a W x H picture with a
# different colour at nearly every pixel; BIG is it with every pixel made an
# SX x SY block. Stretching BIG back to W x H by nearest neighbour can only
# give SMALL, whichever pixel of each block it samples.
make_preview_pair() {
    local small=$1 big=$2 w=$3 h=$4 sx=$5 sy=$6
    awk -v w="$w" -v h="$h" 'BEGIN {
        print "P3"; print w, h; print 255
        for (y = 0; y < h; y++)
            for (x = 0; x < w; x++)
                print (x * 37 + y * 11) % 256, (y * 29 + x * 5) % 256, (x * y * 7 + 64) % 256
    }' >"$e2e_tmp/small.ppm" || return 1
    convert "$e2e_tmp/small.ppm" -type TrueColor "BMP3:$small" || return 1
    convert "$e2e_tmp/small.ppm" -filter point -resize "$((w * sx))x$((h * sy))!" \
        -type TrueColor "BMP3:$big"
}
# a.bmp: 231 x 170, squeezed to a third across and to half down; b.bmp: 39 x 17,
# stretched by 2 across and by 5 down.
if ! { make_preview_pair "$shots/a-expected.bmp" "$pics/a.bmp" 77 85 3 2 &&
    make_preview_pair "$shots/b-small.bmp" "$pics/b.bmp" 39 17 1 1 &&
    convert "$pics/b.bmp" -filter point -resize '77x85!' -type TrueColor \
        "BMP3:$shots/b-expected.bmp"; }; then
    e2e_die "could not make the test pictures"
fi

e2e_start_in_pictures
main=$e2e_wid

e2e_activate "$main"
e2e_click "$main" 37 22 # "Load 1"
e2e_wait_window "Choose Picture"
chooser=$e2e_wid
read -r cx cy cw ch < <(e2e_client_geometry "$chooser")
read -r fl _ ft _ < <(e2e_frame_extents "$chooser")
e2e_expect_eq "chooser client size" "424x334" "${cw}x${ch}"
e2e_expect_eq "chooser's frame top-left on the screen" "195,285" "$((cx - fl)),$((cy - ft))"

# preview_differs EXPECTED WHAT: pixels of the 77 x 85 preview (the panel at
# 316,8, the picture at 12,16 in it) that differ from EXPECTED.
preview_differs() {
    local shot=$shots/$2.png
    e2e_screenshot "$chooser" "$shot"
    compare -metric AE "$1" "${shot}[77x85+328+24]" null: 2>&1
}

# preview_settles EXPECTED SHOT: preview_differs, taken again for up to 4 s
# until no pixel differs; prints the last count.
preview_settles() {
    local shown=""
    for _ in $(seq 1 40); do
        shown=$(preview_differs "$1" "$2")
        [ "$shown" = "0" ] && break
        sleep 0.1
    done
    echo "$shown"
}

e2e_screenshot "$chooser" "$shots/empty.png"
panel_face=$(e2e_pixel "$shots/empty.png" $((328 + 38)) $((24 + 42)))

# Row 0 of the file list (12,56, inside its 2-pixel frame, 16-pixel rows).
e2e_click "$chooser" 50 $((56 + 2 + 8))
shown=$(preview_settles "$shots/a-expected.bmp" after-click)
e2e_expect_eq "preview of a.bmp (231 x 170 squeezed to 77 x 85): differing pixels" 0 "$shown"
e2e_expect_eq "the panel's face still shows right of the preview" "$panel_face" \
    "$(e2e_pixel "$shots/after-click.png" $((328 + 77 + 2)) $((24 + 42)))"

# Down arrow: the next file, b.bmp, loads at once.
e2e_key "$chooser" Down
shown=$(preview_settles "$shots/b-expected.bmp" after-down)
e2e_expect_eq "preview of b.bmp (39 x 17 stretched to 77 x 85): differing pixels" 0 "$shown"

# OK: the chooser closes and slot 1 takes b.bmp.
e2e_click "$chooser" $((316 + 44)) $((288 + 16))
if e2e_wait_until "$E2E_TIMEOUT" bash -c "[ \"\$(xdotool getwindowname $main)\" = b.bmp ]"; then
    e2e_log "ok: main window's title is b.bmp"
else
    e2e_fail "main window's title: expected 'b.bmp', saw '$(xdotool getwindowname "$main")'"
fi
[ -z "$(e2e_find_window "Choose Picture")" ] || e2e_fail "the chooser is still shown after OK"

# Load 1 again: a left click on a.bmp (row 0), then a right and a middle click
# on b.bmp (row 1), then OK.
e2e_activate "$main"
e2e_click "$main" 37 22
e2e_wait_window "Choose Picture"
chooser=$e2e_wid
e2e_click "$chooser" 50 $((56 + 2 + 8))
shown=$(preview_settles "$shots/a-expected.bmp" again-a)
e2e_expect_eq "preview of a.bmp after a left click: differing pixels" 0 "$shown"
for button in 3 2; do
    xdotool mousemove --sync --window "$chooser" 50 $((56 + 2 + 16 + 8)) click "$button"
done
sleep 0.5
e2e_expect_eq "preview after a right and a middle click on b.bmp: differing pixels from a.bmp" 0 \
    "$(preview_differs "$shots/a-expected.bmp" after-right-click)"
e2e_click "$chooser" $((316 + 44)) $((288 + 16))
if e2e_wait_until "$E2E_TIMEOUT" bash -c "[ \"\$(xprop -id $main _NET_WM_NAME)\" = '_NET_WM_NAME(UTF8_STRING) = \"a.bmp\"' ]"; then
    e2e_log "ok: the title bar (_NET_WM_NAME) says a.bmp"
else
    e2e_fail "_NET_WM_NAME: expected 'a.bmp', saw '$(e2e_prop "$main" _NET_WM_NAME)'"
fi
# The picture's top-left in the main window: the scroll box at 8,56, its
# 2-pixel frame, the view at 8,8 inside it.
sleep 0.3
e2e_screenshot "$main" "$shots/main-after-right-click.png"
e2e_expect_eq "main window shows a.bmp (231 x 170 at 18,66): differing pixels" 0 \
    "$(compare -metric AE "$pics/a.bmp" "$shots/main-after-right-click.png[231x170+18+66]" null: 2>&1)"

e2e_finish
