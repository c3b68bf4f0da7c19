#!/usr/bin/env bash
# The real program in a Wayland session with Xwayland, as GNOME and KDE give
# it (XDG_SESSION_TYPE=wayland, WAYLAND_DISPLAY and DISPLAY both set): weston
# with its X11 backend inside Xvfb, its output scaled by 2. The program runs
# on Wayland (Qt's Wayland plugin loaded, its app id sent), and a picture
# loaded through the chooser shows one picture pixel per device pixel on the
# compositor's output (a 1-pixel checkerboard of odd sizes: any enlargement
# shows). A platform the user chose wins, an X11 session stays on X11, and
# without Qt's Wayland plugin the program runs on Xwayland without a warning.
set -uo pipefail
app=${1:?usage: test_wayland_session.sh PATH_TO_DUOMIRA}
# shellcheck source=support/e2e/lib.sh
source "$(dirname "$0")/../../support/e2e/lib.sh"
command -v weston >/dev/null || e2e_die "missing tool: weston (run scripts/install-deps.sh)"
command -v Xwayland >/dev/null || e2e_die "missing tool: Xwayland (run scripts/install-deps.sh)"
# Room for the compositor's output at twice its size.
E2E_SCREEN_W=2560
E2E_SCREEN_H=2048
e2e_setup_with_pictures "$app"
weston_pid=""
trap 'rc=$?; e2e_kill "$e2e_app_pid"; e2e_kill "$weston_pid"; (exit $rc); e2e_cleanup' EXIT

picture=$e2e_pics/checker.bmp
convert -size 2x2 xc:white -fill black -draw "point 1,0" -draw "point 0,1" -write mpr:cell +delete \
    -size 121x81 tile:mpr:cell -type TrueColor "BMP3:$picture" || e2e_die "no picture"

scale=2 out_w=1100 out_h=900
socket=duomira-session
weston --backend=x11-backend.so --use-pixman --xwayland --socket="$socket" --width=$out_w \
    --height=$out_h --scale=$scale --idle-time=0 >"$e2e_tmp/weston.log" 2>&1 &
weston_pid=$!
xwayland_display() { sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$e2e_tmp/weston.log"; }
e2e_wait_until "$E2E_TIMEOUT" test -S "$XDG_RUNTIME_DIR/$socket" ||
    { cat "$e2e_tmp/weston.log" >&2; e2e_die "weston did not start"; }
e2e_wait_until "$E2E_TIMEOUT" test -n "$(xwayland_display)" ||
    { cat "$e2e_tmp/weston.log" >&2; e2e_die "weston did not offer Xwayland"; }
output=$(xdotool search --class "Weston Compositor" | head -n 1)
[ -n "$output" ] || e2e_die "no window of weston's output on the X server"
read -r out_x out_y dev_w dev_h < <(e2e_client_geometry "$output")
e2e_expect_eq "the output's window in device pixels" "$((out_w * scale))x$((out_h * scale))" \
    "${dev_w}x${dev_h}"

# The session as a Wayland desktop gives it to its programs.
session=(env -u QT_QPA_PLATFORM DISPLAY="$(xwayland_display)" WAYLAND_DISPLAY="$socket"
    XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=client)
# The platform plugin the program has loaded: "wayland", "xcb" or none.
loaded_platform() {
    grep -oE 'platforms/libq(wayland|xcb)' "/proc/$e2e_app_pid/maps" 2>/dev/null |
        sed 's/.*libq//' | sort -u | tr '\n' ' ' | sed 's/ $//'
}
x_window_shown() {
    [ -n "$(DISPLAY=$(xwayland_display) xdotool search --onlyvisible --pid "$e2e_app_pid" \
        --name '^Duomira$' 2>/dev/null)" ]
}
# started_on WHAT PLATFORM: the program has shown its main window on PLATFORM.
started_on() {
    if [ "$2" = wayland ]; then
        e2e_wait_until "$E2E_TIMEOUT" grep -q 'set_title("Duomira")' "$e2e_app_log" ||
            e2e_fail "$1: no Wayland toplevel"
    else
        e2e_wait_until "$E2E_TIMEOUT" x_window_shown || e2e_fail "$1: no X11 window"
    fi
    e2e_expect_eq "$1: the platform plugin loaded" "$2" "$(loaded_platform)"
}
stop_app() {
    kill -TERM "$e2e_app_pid"
    e2e_wait_exit 10
    e2e_expect_eq "$1: exit code after the termination signal" 0 "$e2e_exit_code"
}

# The pointer, through the backend, to output device pixel X Y. The backend
# takes the pointer's place when it enters the output's window, and then only
# its moves, so the pointer leaves the window first.
point_output() {
    xdotool mousemove "$((E2E_SCREEN_W - 5))" "$((E2E_SCREEN_H - 5))"
    sleep 0.2
    xdotool mousemove "$((out_x + $1))" "$((out_y + $2))"
    sleep 0.2
}
click_output() { point_output "$1" "$2" && xdotool click 1; }
# The pointer out of the output, so that its cursor is not in a screenshot.
park_pointer() { xdotool mousemove "$((E2E_SCREEN_W - 5))" "$((E2E_SCREEN_H - 5))" && sleep 0.3; }
output_shot() { import -window "$output" "PNG24:$1"; }
# face_box SHOT: "X Y W H" of the window face's colour below the panel.
face_box() {
    convert "$1" -fill black +opaque "#efefef" -fill white -opaque "#efefef" \
        -crop "${dev_w}x$((dev_h - 80))+0+80" -trim -format "%X %Y %w %h" info: | tr -d '+'
}

cd "$e2e_pics" || e2e_die "no folder $e2e_pics"
e2e_start_app "${session[@]}" "$e2e_program"
cd / || e2e_die "no /"
started_on "Wayland session" wayland
grep -q 'xdg_toplevel@[0-9]*\.set_app_id("org.duomira.duomira")' "$e2e_app_log" ||
    e2e_fail "app id: saw $(grep -o 'set_app_id([^)]*)' "$e2e_app_log" | head -1)"
sleep 1
park_pointer
main_shot=$e2e_shots/main.png
output_shot "$main_shot"
# Qt's own title bar (30 pixels) and edges (3), all scaled.
read -r mx my mw mh < <(face_box "$main_shot")
e2e_expect_eq "main window with Qt's title bar and edges, in device pixels" \
    "$(((834 + 6) * scale))x$(((683 + 33) * scale))" "${mw}x${mh}"
cx=$((mx + 3 * scale)) cy=$((my + 30 * scale))
click_output $((cx + 37 * scale)) $((cy + 22 * scale)) # "Load 1"
e2e_wait_until "$E2E_TIMEOUT" grep -q 'set_title("Choose Picture")' "$e2e_app_log" ||
    e2e_die "Load 1 did not open the chooser"
# The compositor places the chooser where it likes: the keyboard, which the
# new window has, chooses the first file of the list and presses OK.
sleep 1
xdotool key Tab Down Return
e2e_wait_until "$E2E_TIMEOUT" grep -q 'set_title("checker.bmp")' "$e2e_app_log" ||
    e2e_fail "the picture was not loaded"
sleep 1
park_pointer
shot=$e2e_shots/picture.png
output_shot "$shot"
# The picture's corner: the views at 18,66 of the client area.
convert "$shot" -crop "121x81+$((cx + 18 * scale))+$((cy + 66 * scale))" +repage \
    "PNG24:$e2e_shots/crop.png"
e2e_expect_eq "device pixels that differ from the file" 0 \
    "$(compare -metric AE "$picture" "$e2e_shots/crop.png" null: 2>&1)"
[ -z "${DUOMIRA_E2E_KEEP:-}" ] || cp "$e2e_shots"/*.png "$DUOMIRA_E2E_KEEP"/
stop_app "Wayland session"

# A copy of the program whose plugin folder holds every platform plugin but
# Wayland's, as a system without Qt's Wayland package has it.
platforms=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null)/platforms
no_wayland=$e2e_tmp/no-wayland
mkdir -p "$no_wayland/bin" "$no_wayland/plugins/platforms"
cp "$e2e_program" "$no_wayland/bin/duomira"
printf '[Paths]\nPlugins=%s\n' "$no_wayland/plugins" >"$no_wayland/bin/qt.conf"
for plugin in "$platforms"/*.so; do
    [[ "$(basename "$plugin")" == libqwayland-* ]] || ln -s "$plugin" "$no_wayland/plugins/platforms/"
done

# WHAT|SETTINGS|PROGRAM: each on X11 through Xwayland.
while IFS='|' read -r what settings program; do
    read -ra settings <<<"$settings"
    e2e_start_app "${session[@]}" "${settings[@]}" "${program:-$e2e_program}"
    started_on "$what" xcb
    grep -qi 'plugin' "$e2e_app_log" && e2e_fail "$what: the program warned: $(grep -i -m1 plugin "$e2e_app_log")"
    stop_app "$what"
done <<CASES
the platform the user chose|QT_QPA_PLATFORM=xcb|
an X11 session|XDG_SESSION_TYPE=x11|
no Wayland plugin||$no_wayland/bin/duomira
CASES
