#!/usr/bin/env bash
# The real program on screens scaled by 2 and by 1.5: the window's layout grows
# with the scale, while a picture loaded through the chooser shows one picture
# pixel per screen pixel, exactly as its file holds it (a 1-pixel checkerboard
# with odd sizes, so that any enlargement or uneven rounding shows), the main
# window is centred on the very screen pixel, and the chooser's frame lands on
# the screen pixel of its designed corner. Each scale is run twice, with the
# display area and the red number presented from frames of the program's own
# (X11 with Present) and drawn by the toolkit: the number looks the same.
set -uo pipefail
app=${1:?usage: test_scaled_screen.sh PATH_TO_DUOMIRA}
# shellcheck source=support/e2e/lib.sh
source "$(dirname "$0")/../../support/e2e/lib.sh"
# Room for the window at twice its layout size.
E2E_SCREEN_W=2560
E2E_SCREEN_H=2048
e2e_setup_with_pictures "$app"

picture=$e2e_pics/checker.bmp
convert -size 2x2 xc:white -fill black -draw "point 1,0" -draw "point 0,1" -write mpr:cell +delete \
    -size 121x81 tile:mpr:cell -type TrueColor "BMP3:$picture"

# at SCALE X: a layout coordinate in screen pixels.
at() { awk -v s="$1" -v v="$2" 'BEGIN { printf "%d", s * v + 0.5 }'; }

for run in "2 presented" "2 drawn" "1.5 presented" "1.5 drawn"; do
    read -r scale path <<<"$run"
    export QT_SCALE_FACTOR=$scale
    if [ "$path" = drawn ]; then export DUOMIRA_NO_PRESENT=1; else unset DUOMIRA_NO_PRESENT; fi
    e2e_start_in_pictures
    main=$e2e_wid
    read -r _ _ w h < <(e2e_client_geometry "$main")
    e2e_expect_eq "client size at scale $scale" "$(at "$scale" 834)x$(at "$scale" 683)" "${w}x${h}"
    # Centred by its outer size in screen pixels, openbox's frame of odd
    # widths counted whole.
    read -r x y _ _ < <(e2e_client_geometry "$main")
    read -r left right top bottom < <(e2e_frame_extents "$main")
    e2e_expect_eq "main window's frame corner at scale $scale" \
        "$(((E2E_SCREEN_W - w - left - right) / 2)),$(((E2E_SCREEN_H - h - top - bottom) / 2))" \
        "$((x - left)),$((y - top))"
    # "Load 1", the first file of the list, OK: layout positions as designed.
    e2e_click "$main" "$(at "$scale" 37)" "$(at "$scale" 22)"
    e2e_wait_window "Choose Picture"
    chooser=$e2e_wid
    # openbox's frame is 1 pixel at the sides: half a layout pixel at scale 2.
    read -r x y _ _ < <(e2e_client_geometry "$chooser")
    read -r left _ top _ < <(e2e_frame_extents "$chooser")
    e2e_expect_eq "chooser's frame corner at scale $scale" \
        "$(at "$scale" 195),$(at "$scale" 285)" "$((x - left)),$((y - top))"
    e2e_click "$chooser" "$(at "$scale" 50)" "$(at "$scale" 66)"
    e2e_click "$chooser" "$(at "$scale" 360)" "$(at "$scale" 304)"
    e2e_wait_until "$E2E_TIMEOUT" test "$(xdotool getwindowname "$main")" = checker.bmp ||
        e2e_fail "at scale $scale the picture was not loaded"
    # The picture's corner: the views at 18,66 of the client area.
    shot=$e2e_shots/scale-$scale.png
    import -window "$main" -crop "121x81+$(at "$scale" 18)+$(at "$scale" 66)" +repage "PNG24:$shot"
    e2e_expect_eq "screen pixels that differ from the file at scale $scale" 0 \
        "$(compare -metric AE "$picture" "$shot" null: 2>&1)"
    # The red number and what lies around it.
    import -window "$main" -crop "$(at "$scale" 27)x$(at "$scale" 34)+$(at "$scale" 311)+$(at "$scale" 5)" \
        +repage "PNG24:$e2e_shots/number-$scale-$path.png"
    e2e_alt_f4 "$main"
    e2e_wait_exit 10
    e2e_expect_eq "exit code at scale $scale" 0 "$e2e_exit_code"
done
for scale in 2 1.5; do
    e2e_expect_eq "screen pixels of the red number presented, not as drawn, at scale $scale" 0 \
        "$(compare -metric AE "$e2e_shots/number-$scale-presented.png" \
            "$e2e_shots/number-$scale-drawn.png" null: 2>&1)"
done
e2e_finish
