#!/usr/bin/env bash
# The real program on a native Wayland display (weston's headless compositor,
# no X display): it takes the Wayland platform, shows its main window, and ends
# cleanly, with exit code 0, when the system asks it to end.
# The headless compositor has no seat: no keyboard or pointer reaches the
# window, so this checks start, drawing and end, not what a user does with it.
set -uo pipefail
app=${1:?usage: test_wayland.sh PATH_TO_DUOMIRA}
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
[ -x "$app" ] || e2e_die "no program at $app"
for tool in weston weston-screenshooter convert; do
    command -v "$tool" >/dev/null || e2e_die "missing tool: $tool (run scripts/install-deps.sh)"
done

e2e_tmp=$(mktemp -d "${TMPDIR:-/tmp}/duomira-e2e.XXXXXX") || exit 1
weston_pid=""
finish_wayland() {
    local rc=$?
    e2e_kill "$e2e_app_pid"
    e2e_kill "$weston_pid"
    rm -rf "$e2e_tmp"
    exit "$rc"
}
trap finish_wayland EXIT
trap 'exit 130' INT TERM

mkdir -m 0700 "$e2e_tmp/runtime" "$e2e_tmp/config" "$e2e_tmp/shots"
export XDG_RUNTIME_DIR="$e2e_tmp/runtime" XDG_CONFIG_HOME="$e2e_tmp/config"
unset DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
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
e2e_finish
