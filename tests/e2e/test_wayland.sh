#!/usr/bin/env bash
# The real program on a native Wayland display (weston's headless compositor,
# no X display): it takes the Wayland platform, shows its main window, and ends
# cleanly, with exit code 0, when the system asks it to end. Given an X display
# as well (as a Wayland session with Xwayland does), it takes X11 instead.
# The headless compositor has no seat: no keyboard or pointer reaches the
# window, so this checks start, drawing and end, not what a user does with it.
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
unset QT_QPA_PLATFORM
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
grep -q 'xdg_toplevel@[0-9]*\.set_app_id("duomira")' "$e2e_app_log" ||
    e2e_fail "the main window's application id is not duomira"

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

# Both displays given and no platform chosen: the X display is taken.
export DISPLAY=$x_display
WAYLAND_DEBUG=client e2e_start_app "$app"
e2e_wait_window "Duomira"
e2e_expect_eq "face-coloured pixels on the Wayland screen with an X display given" 0 "$(face_pixels)"
grep -q 'xdg_toplevel' "$e2e_app_log" && e2e_fail "a Wayland toplevel although an X display was given"
e2e_alt_f4 "$e2e_wid"
e2e_wait_exit 10
e2e_expect_eq "exit code after Alt+F4 on X11" 0 "$e2e_exit_code"
e2e_finish
