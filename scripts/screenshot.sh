#!/usr/bin/env bash
# Makes the README's pictures of the program at work, under Xvfb and openbox,
# from two night-sky pictures it draws itself (the same every run): the stars
# shared, one small object moved from the first to the second, in
# /tmp/duomira-screenshots/Pictures while it runs.
#   screenshot.png  the main window with both pictures loaded
#   chooser.png     the picture chooser with the first picture previewed
#   blink.gif       the main window blinking the two
#
#   scripts/screenshot.sh [PATH_TO_DUOMIRA] [OUTPUT_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
app=${1:-$root/build/duomira}
out=${2:-$root/docs}
[ -x "$app" ] || { echo "screenshot.sh: $app is missing; run scripts/build.sh first" >&2; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)

# shellcheck source=support/e2e/lib.sh
source "$root/support/e2e/lib.sh"
# shellcheck source=support/e2e/blink_lib.sh
source "$root/support/e2e/blink_lib.sh"
set +e

# The sky: 300 stars from a fixed seed on a dark blue (none near either place
# of the object), a hill's silhouette, and the object, a small orange dot.
sky_w=760 sky_h=560
object_1="446 212" object_2="470 226"
draw_sky() { # FILE 1|2: the picture with the object at its first or second place
    local commands
    # shellcheck disable=SC2086
    commands=$(python3 - "$2" $object_1 $object_2 <<'PY'
import random, sys
which, *places = map(int, sys.argv[1:])
objects = [(places[0], places[1]), (places[2], places[3])]
rnd = random.Random(1601)
print("fill-opacity 1")
for _ in range(300):
    sx, sy = rnd.randrange(760), rnd.randrange(470)
    level = rnd.choice((120, 160, 200, 235, 255))
    r = rnd.choice((0.6, 0.8, 1.0, 1.0, 1.4, 2.0))
    if any(abs(sx - ox) < 12 and abs(sy - oy) < 12 for ox, oy in objects):
        continue
    print(f"fill rgb({level},{level},{min(255, level + 15)}) circle {sx},{sy} {sx + r},{sy}")
print("fill #06140e path 'M 0,560 L 0,470 C 120,430 260,440 380,470 C 480,495 600,420 760,445 L 760,560 Z'")
x, y = objects[which - 1]
print(f"fill #ffa040 circle {x},{y} {x + 3},{y}")
PY
    ) || return 1
    convert -size "${sky_w}x${sky_h}" xc:'#0b1030' -draw "$commands" -quality 95 \
        -sampling-factor 1x1 "$1"
}

e2e_setup_with_pictures "$app"
# The chooser shows the pictures' folder and its path: the same one every run,
# made new (mkdir refuses one that is there, or a link in its place).
pictures_root=/tmp/duomira-screenshots
mkdir -m 0700 "$pictures_root" ||
    e2e_die "$pictures_root is there: another run uses it, or a run that was killed left it"
end_all() {
    local rc=$?
    rm -rf "$pictures_root"
    (exit "$rc")
    e2e_cleanup
}
trap end_all EXIT
e2e_pics=$pictures_root/Pictures
mkdir "$e2e_pics" || e2e_die "cannot make $e2e_pics"
draw_sky "$e2e_pics/night-1.jpg" 1 && draw_sky "$e2e_pics/night-2.jpg" 2 ||
    e2e_die "could not draw the pictures"
e2e_start_in_pictures
main=$e2e_wid

# settled_shot WID FILE: the window with its frame, once two shots in a row are the same.
settled_shot() {
    local previous="" current
    for _ in $(seq 1 40); do
        sleep 0.1
        e2e_screenshot_framed "$1" "$2" || return 1
        current=$(convert "$2" rgb:- | cksum)
        [ "$current" = "$previous" ] && return 0
        previous=$current
    done
}

# No time stamps in the files, so that unchanged windows give unchanged files.
save_png() { convert "$1" -strip -define png:exclude-chunks=date,time "PNG24:$2"; }

# The chooser with the first picture selected and previewed, then OK.
e2e_activate "$main"
e2e_click "$main" $((10 + 27)) 22
e2e_wait_window "Choose Picture"
chooser=$e2e_wid
e2e_click "$chooser" 50 $((56 + 2 + 8))
settled_shot "$chooser" "$e2e_tmp/chooser.png" || e2e_die "screenshot failed"
save_png "$e2e_tmp/chooser.png" "$out/chooser.png"
e2e_click "$chooser" $((316 + 44)) $((288 + 16))
blink_wait_title "$main" "night-1.jpg"

blink_load "$main" 2 1 night-2.jpg
settled_shot "$main" "$e2e_tmp/main.png" || e2e_die "screenshot failed"
save_png "$e2e_tmp/main.png" "$out/screenshot.png"

# Blinking: one settled shot of each picture in front, told apart by the
# object's pixel, made into a loop that swaps them every half second as the
# program does.
e2e_click "$main" $((347 + 35)) 22
blink_wait_title "$main" "Comparing night-1.jpg & night-2.jpg"
read -r left _ top _ < <(e2e_frame_extents "$main")
shows_object() { # SHOT X Y: the object's orange at that picture point
    local colour
    colour=$(e2e_pixel "$1" $((left + BLINK_PIC_X + $2)) $((top + BLINK_PIC_Y + $3)))
    [ $((16#${colour:1:2})) -ge 224 ] && [ $((16#${colour:5:2})) -lt 128 ]
}
# shows_only WANT SHOT: the object at its place in picture WANT, not at the other's.
shows_only() {
    local other=$((3 - $1)) here there
    here=object_$1 there=object_$other
    # shellcheck disable=SC2086
    shows_object "$2" ${!here} && ! shows_object "$2" ${!there}
}
for want in 1 2; do
    found=""
    for _ in $(seq 1 40); do
        settled_shot "$main" "$e2e_tmp/blink-$want.png" || e2e_die "screenshot failed"
        shows_only "$want" "$e2e_tmp/blink-$want.png" && found=yes && break
    done
    [ -n "$found" ] || e2e_die "no settled shot of picture $want while blinking"
done
convert -delay 50 -loop 0 "$e2e_tmp/blink-1.png" "$e2e_tmp/blink-2.png" -layers Optimize \
    "$out/blink.gif" || e2e_die "could not make the animation"

for f in screenshot.png chooser.png blink.gif; do
    e2e_log "wrote $out/$f ($(identify -format '%wx%h ' "$out/$f"| cut -d' ' -f1), $(stat -c %s "$out/$f") bytes)"
done
e2e_finish
