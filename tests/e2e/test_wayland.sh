#!/usr/bin/env bash
# The real program on a native Wayland display (weston's headless compositor,
# no X display): it takes the Wayland platform, shows its main window, and ends
# cleanly, with exit code 0, when the system asks it to end. Given an X display
# as well outside a Wayland session, it takes X11 instead.
# The headless compositor has no seat: no keyboard or pointer reaches the
# window, so that part checks start, drawing and end. Then weston's X11
# backend, a compositor in a window of the X server with the X server's
# pointer and keyboard as its seat: the maximise button of Qt's title bar
# clicked on both fixed-size windows leaves the program running and the
# windows their size; 20 closes by Alt+C in a row, the program and a busy loop
# sharing one core, each end the process within 2 s with exit code 0 (and the
# termination signal ends one that did not).
# The end: by the termination signal, an interrupt or a hang-up, each a clean
# exit with code 0.
set -uo pipefail
app=${1:?usage: test_wayland.sh PATH_TO_DUOMIRA}
# shellcheck source=support/e2e/lib.sh
source "$(dirname "$0")/../../support/e2e/lib.sh"
[ -x "$app" ] || e2e_die "no program at $app"
for tool in weston weston-screenshooter; do
    command -v "$tool" >/dev/null || e2e_die "missing tool: $tool (run scripts/install-deps.sh)"
done

# The compositor matches a window to its desktop entry by the app id: the
# entry's file name without .desktop.
resources=$(cd "$(dirname "$0")/../../resources" && pwd)
expect_app_id_of_entry() {
    local entries=("$resources"/*.desktop) id
    id=$(basename "${entries[0]}" .desktop)
    grep -q "xdg_toplevel@[0-9]*\.set_app_id(\"$id\")" "$e2e_app_log" ||
        e2e_fail "app id: expected $id, saw $(grep -o 'set_app_id([^)]*)' "$e2e_app_log" | head -1)"
}

# An X server too, for the second run; then the compositor beside it.
e2e_setup
weston_pid=""
end_all() {
    local rc=$?
    e2e_kill "$weston_pid"
    (exit "$rc")
    e2e_cleanup
}
trap end_all EXIT
unset QT_QPA_PLATFORM XDG_SESSION_TYPE
x_display=$DISPLAY
unset DISPLAY
mkdir -p "$e2e_tmp/shots"
socket=duomira-wayland
# --debug lets the screenshot client in.
weston --backend=headless-backend.so --use-pixman --socket="$socket" --width=1280 \
    --height=1024 --idle-time=0 --debug >"$e2e_tmp/weston.log" 2>&1 &
weston_pid=$!
e2e_wait_until "$E2E_TIMEOUT" test -S "$XDG_RUNTIME_DIR/$socket" ||
    { cat "$e2e_tmp/weston.log" >&2; e2e_die "weston did not start"; }
export WAYLAND_DISPLAY=$socket

# Pixels of the window's face colour on the compositor's screen.
face_pixels() {
    (cd "$e2e_tmp/shots" && rm -f ./*.png && weston-screenshooter >/dev/null 2>&1) || return 1
    convert "$e2e_tmp"/shots/*.png -fill black +opaque "#efefef" -fill white -opaque "#efefef" \
        -format "%[fx:round(mean*w*h)]" info:
}
window_drawn() { [ "$(face_pixels)" -ge $((834 * 683 / 2)) ]; }

before=$(face_pixels) || e2e_die "no screenshot from the compositor"
e2e_expect_eq "face-coloured pixels before the program starts" 0 "$before"

# The protocol log tells which platform the program took.
WAYLAND_DEBUG=client e2e_start_app "$app"
if e2e_wait_until "$E2E_TIMEOUT" window_drawn; then
    e2e_log "ok: the main window is drawn ($(face_pixels) face-coloured pixels)"
else
    e2e_fail "no main window on the Wayland screen (face-coloured pixels: $(face_pixels))"
fi
grep -q 'xdg_toplevel@[0-9]*\.set_title("Duomira")' "$e2e_app_log" ||
    e2e_fail "the program did not make its main window a Wayland toplevel"
expect_app_id_of_entry

kill -TERM "$e2e_app_pid"
e2e_wait_exit 10
e2e_expect_eq "exit code after the termination signal" 0 "$e2e_exit_code"
if grep -qiE 'protocol error|connection broke|QObject::|Aborted' "$e2e_app_log"; then
    e2e_fail "the program reported trouble: $(grep -iE 'protocol error|connection broke|QObject::|Aborted' "$e2e_app_log" | head -3)"
fi

# An interrupt (Ctrl+C in its terminal) and a hang-up (its terminal closed)
# end it the same way. A shell's background job starts with interrupts
# ignored, so the program is started with both at their defaults; a hang-up
# ignored at start, as nohup asks, stays ignored.
window_gone() { [ "$(face_pixels)" -eq 0 ]; }
for signal in INT HUP; do
    e2e_wait_until "$E2E_TIMEOUT" window_gone || e2e_fail "the last window stayed on the screen"
    e2e_start_app env --default-signal=INT,HUP "$app"
    e2e_wait_until "$E2E_TIMEOUT" window_drawn || e2e_fail "no main window before SIG$signal"
    kill -"$signal" "$e2e_app_pid"
    e2e_wait_exit 10
    e2e_expect_eq "exit code after SIG$signal" 0 "$e2e_exit_code"
done
e2e_wait_until "$E2E_TIMEOUT" window_gone || e2e_fail "the last window stayed on the screen"
e2e_start_app env --ignore-signal=HUP "$app"
e2e_wait_until "$E2E_TIMEOUT" window_drawn || e2e_fail "no main window when started as nohup does"
kill -HUP "$e2e_app_pid"
sleep 1
e2e_app_ended && e2e_fail "a hang-up ended the program that was started to ignore it"
kill -TERM "$e2e_app_pid"
e2e_wait_exit 10
e2e_expect_eq "exit code after SIGTERM, an ignored hang-up before it" 0 "$e2e_exit_code"

# Both displays given, no platform chosen and no Wayland session: the X display is taken.
export DISPLAY=$x_display
WAYLAND_DEBUG=client e2e_start_app "$app"
e2e_wait_window "Duomira"
e2e_expect_eq "face-coloured pixels on the Wayland screen with an X display given" 0 "$(face_pixels)"
grep -q 'xdg_toplevel' "$e2e_app_log" && e2e_fail "a Wayland toplevel although an X display was given"
e2e_alt_f4 "$e2e_wid"
e2e_wait_exit 10
e2e_expect_eq "exit code after Alt+F4 on X11" 0 "$e2e_exit_code"

# A compositor with a seat, in a window of the X server.
e2e_kill "$weston_pid"
socket=duomira-seat
weston --backend=x11-backend.so --use-pixman --socket="$socket" --width=1024 --height=768 \
    --idle-time=0 >"$e2e_tmp/weston-x11.log" 2>&1 &
weston_pid=$!
e2e_wait_until "$E2E_TIMEOUT" test -S "$XDG_RUNTIME_DIR/$socket" ||
    { cat "$e2e_tmp/weston-x11.log" >&2; e2e_die "weston with the X11 backend did not start"; }
export WAYLAND_DISPLAY=$socket
output=$(xdotool search --class "Weston Compositor" | head -n 1)
[ -n "$output" ] || e2e_die "no window of weston's output on the X server"
read -r out_x out_y _ _ < <(e2e_client_geometry "$output")

# output_shot FILE: what the compositor shows.
output_shot() { import -window "$output" "PNG24:$1"; }
# changed_box BEFORE AFTER TOP: "X Y W H" of the pixels that differ, from row TOP down.
changed_box() {
    convert "$1" "$2" -compose difference -composite -threshold 0 -crop "1024x$((768 - $3))+0+$3" \
        -trim -format "%X %Y %w %h" info: | tr -d '+'
}
# point_output X Y: the pointer to output coordinates. The backend takes the
# pointer's place when it enters the output's window, and then only its moves,
# so the pointer leaves the window first.
point_output() {
    xdotool mousemove "$((E2E_SCREEN_W - 5))" "$((E2E_SCREEN_H - 5))"
    sleep 0.2
    xdotool mousemove "$((out_x + $1))" "$((out_y + $2))"
    sleep 0.2
}
click_output() { point_output "$1" "$2" && xdotool click 1; }
# The pointer to the output's bottom-right corner, away from the windows.
park_pointer() { point_output 1020 764; }
# Qt's title bar: 30 pixels high, its maximise button centred 40 pixels left of
# the window's right edge, 15 below its top. The pointer then rests on a button
# of the window (HX, HY in its client area), which draws it anew: the
# compositor checks a window's size when it is drawn.
maximise_and_check() { # WHAT BEFORE_SHOT X Y W H HX HY
    local what=$1 before=$2 x=$3 y=$4 w=$5 h=$6 after=$e2e_tmp/shots/after-$1.png
    click_output $((x + w - 40)) $((y + 15))
    sleep 0.5
    point_output $((x + 3 + $7)) $((y + 30 + $8))
    sleep 1
    if ! kill -0 "$e2e_app_pid" 2>/dev/null; then
        e2e_wait_exit 1
        e2e_fail "the program ended when the $what's maximise button was clicked (exit code $e2e_exit_code)"
        return 1
    fi
    park_pointer
    output_shot "$after"
    e2e_expect_eq "pixels of the $what's window that changed when its maximise button was clicked" \
        0 "$(compare -metric AE -extract "${w}x$((h - 30))+$x+$((y + 30))" "$before" "$after" null: 2>&1)"
}

e2e_start_app env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$app"
e2e_wait_until "$E2E_TIMEOUT" grep -q 'set_title("Duomira")' "$e2e_app_log" || e2e_die "no main window"
empty=$e2e_tmp/shots/empty.png main_shot=$e2e_tmp/shots/main.png chooser_shot=$e2e_tmp/shots/chooser.png
sleep 1
park_pointer
output_shot "$main_shot"
convert -size 1024x768 xc:black "PNG24:$empty"
# The panel along the top changes by itself (its clock): the windows lie below it.
read -r mx my mw mh < <(convert "$main_shot" -fill black +opaque "#efefef" -fill white \
    -opaque "#efefef" -crop 1024x735+0+33 -trim -format "%X %Y %w %h" info: | tr -d '+')
e2e_expect_eq "main window with Qt's title bar and edges" "840x716" "${mw}x${mh}"
maximise_and_check "main window" "$main_shot" "$mx" "$my" "$mw" "$mh" 100 22 # "Load 2"
click_output $((mx + 3 + 37)) $((my + 30 + 22)) # "Load 1"
e2e_wait_until "$E2E_TIMEOUT" grep -q 'set_title("Choose Picture")' "$e2e_app_log" ||
    e2e_fail "Load 1 did not open the chooser"
sleep 1
park_pointer
output_shot "$chooser_shot"
# The chooser is what changed below the main window's command row; its face
# is the main window's colour, so what changed ends at the glyphs of its title
# bar: the close cross, its right end 11 pixels inside the window's right edge,
# level with the maximise button.
read -r cx cy cw ch < <(changed_box "$main_shot" "$chooser_shot" $((my + 30 + 50)))
read -r _ cross_y _ cross_h < <(convert "$main_shot" "$chooser_shot" -compose difference -composite \
    -threshold 0 -crop "10x30+$((cx + cw - 10))+$cy" -trim -format "%X %Y %w %h" info: | tr -d '+')
right=$((cx + cw + 11))
top=$((cross_y + cross_h / 2 - 15))
maximise_and_check chooser "$chooser_shot" "$((right - 430))" "$top" 430 367 360 264 # Cancel
e2e_expect_eq "maximise requests sent by the two title bars, and taken back" "2 2" \
    "$(grep -c '\.set_maximized()' "$e2e_app_log") $(grep -c '\.unset_maximized()' "$e2e_app_log")"
if grep -qE 'xdg_toplevel@[0-9]+\.configure\([1-9]' "$e2e_app_log"; then
    e2e_fail "the compositor sized a window: $(grep -m1 -E 'xdg_toplevel@[0-9]+\.configure\([1-9]' "$e2e_app_log")"
fi
kill -TERM "$e2e_app_pid"
e2e_wait_exit 10
e2e_expect_eq "exit code after the termination signal" 0 "$e2e_exit_code"
grep -qi 'protocol error' "$e2e_app_log" && e2e_fail "protocol error: $(grep -i -m1 'protocol error' "$e2e_app_log")"

# Closes with the program starved of time: one core, shared with a busy loop.
core=$(taskset -cp $$ | sed 's/.*: *//; s/[-,].*//')
taskset -c "$core" bash -c 'while :; do :; done' &
busy_pid=$!
trap 'e2e_kill "$busy_pid"; end_all' EXIT
slow=0
for run in $(seq 1 20); do
    e2e_start_app taskset -c "$core" env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$app"
    e2e_wait_until "$E2E_TIMEOUT" grep -q 'set_title("Duomira")' "$e2e_app_log" ||
        { e2e_fail "run $run: no main window"; continue; }
    sleep 0.5
    click_output 512 500 # the keyboard to the main window: a click on its picture area
    xdotool key alt+c
    if e2e_wait_until 2 e2e_app_ended; then
        e2e_wait_exit 0
        [ "$e2e_exit_code" = 0 ] || e2e_fail "run $run: exit code $e2e_exit_code after Alt+C"
        continue
    fi
    slow=$((slow + 1))
    kill -TERM "$e2e_app_pid"
    e2e_wait_until 2 e2e_app_ended || e2e_fail "run $run: the termination signal did not end it"
    e2e_fail "run $run: still running 2 s after Alt+C"
    e2e_wait_exit 1
done
e2e_expect_eq "closes of 20 that did not end within 2 s" 0 "$slow"
e2e_finish
