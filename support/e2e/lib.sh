# shellcheck shell=bash disable=SC2034  # its variables are read by the tests that source it
# Shared harness for the end-to-end tests: a private X server (Xvfb, 1280 x 1024,
# 24-bit, 96 dpi) with the openbox window manager, the program under test, and
# helpers to find its window, read its geometry and properties, click, type,
# take screenshots and read pixels. Source it, then call e2e_setup.
#
# Everything the harness starts is ended by its EXIT trap; every file it writes
# lies in one mktemp -d folder, removed at the end.

E2E_SCREEN_W=1280
E2E_SCREEN_H=1024
# Bounded waits, in seconds; polled in short steps so a fast start costs nothing.
E2E_TIMEOUT=${E2E_TIMEOUT:-20}

e2e_failures=0
e2e_tmp=""
e2e_xvfb_pid=""
e2e_wm_pid=""
e2e_app_pid=""
e2e_app_log=""
e2e_app_runs=0

e2e_log() { printf '%s\n' "$*" >&2; }

# Prints the program's output so far, so that a failure shows what it saw.
e2e_dump_app_log() {
    if [ -n "$e2e_app_log" ] && [ -s "$e2e_app_log" ]; then
        e2e_log "--- program output ($e2e_app_log):"
        sed 's/^/    /' "$e2e_app_log" >&2
    fi
}

# A failed check: reported, counted, the test goes on.
e2e_fail() {
    e2e_failures=$((e2e_failures + 1))
    e2e_log "FAIL: $*"
}

# A failure after which nothing else can be checked.
e2e_die() {
    e2e_log "FATAL: $*"
    e2e_dump_app_log
    exit 1
}

# e2e_expect_eq WHAT EXPECTED ACTUAL
e2e_expect_eq() {
    if [ "$2" = "$3" ]; then
        e2e_log "ok: $1 = $3"
    else
        e2e_fail "$1: expected '$2', saw '$3'"
    fi
}

# Ends the test: 0 when every check passed.
e2e_finish() {
    if [ "$e2e_failures" -ne 0 ]; then
        e2e_dump_app_log
        e2e_log "$e2e_failures check(s) failed"
        exit 1
    fi
    e2e_log "all checks passed"
    exit 0
}

# e2e_kill PID: TERM, a short grace, then KILL, and the process collected.
# Safe under `set -e` (as the benchmarks run): the process may end, or have
# ended, at any point, so kill and wait may fail and that is not an error.
e2e_kill() {
    local pid=$1
    [ -n "$pid" ] || return 0
    if kill -0 "$pid" 2>/dev/null; then
        kill -TERM "$pid" 2>/dev/null || true
        # A sanitizer build checks for leaks on its way out: longer.
        for _ in $(seq 1 "${E2E_KILL_STEPS:-20}"); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
        kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
}

e2e_cleanup() {
    local rc=$?
    # Every step must run whatever the one before it met.
    set +e
    e2e_kill "$e2e_app_pid"
    e2e_kill "$e2e_wm_pid"
    e2e_kill "$e2e_xvfb_pid"
    # A sanitizer build reports what it found in the program's output, some of
    # it only at exit, after the checks that read the exit code.
    local report
    for report in "$e2e_tmp"/app.*.log; do
        grep -qsE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$report" || continue
        e2e_log "FAIL: a sanitizer report in the program's output:"
        sed 's/^/    /' "$report" >&2
        [ "$rc" -eq 0 ] && rc=1
    done
    [ -n "$e2e_tmp" ] && rm -rf "$e2e_tmp"
    exit "$rc"
}

# e2e_also_at_exit COMMAND: COMMAND runs at exit before the harness's own
# cleanup, and the test still ends with the status it ended with.
e2e_also_at_exit() {
    # shellcheck disable=SC2064 # the command is the caller's, fixed now
    trap "e2e_rc=\$?; $1; (exit \$e2e_rc); e2e_cleanup" EXIT
}

# e2e_skip REASON: the test cannot run here; ctest counts it as skipped.
e2e_skip() {
    echo "SKIP: $*"
    exit 77
}

# e2e_need_private_mounts: skips the test unless it may make mounts in a
# private mount namespace. Tried, not assumed: the namespace changes the
# propagation of the whole tree, which needs "/" to be a mount point (in a
# plain chroot it is not), and mounting needs the right to (a container may
# withhold it).
e2e_need_private_mounts() {
    [ "$(id -u)" -eq 0 ] || e2e_skip "mounting needs root"
    command -v unshare >/dev/null || e2e_skip "no unshare"
    local why
    why=$(unshare -m --propagation private sh -c \
        'd=$(mktemp -d) && mount -t tmpfs -o size=1m tmpfs "$d" && umount "$d"; r=$?; rmdir "$d"; exit $r' 2>&1) ||
        e2e_skip "no mounts in a private mount namespace here: $why"
}

# e2e_own_session_bus SCRIPT ARGS...: runs the test script again on a session
# bus of its own (dbus-run-session), unless it already runs on one; call it
# before e2e_setup.
e2e_own_session_bus() {
    [ -n "${DUOMIRA_E2E_SESSION_BUS:-}" ] && return 0
    command -v dbus-run-session >/dev/null || e2e_die "missing dbus-run-session"
    DUOMIRA_E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$@" 2> >(
        grep -v 'Failed to set fd limit' >&2)
}

# e2e_start_atspi: the accessibility bus on the test's session bus, stopped
# at exit, and Qt told to bridge to it (it does only when told a screen
# reader is on, or by this).
e2e_start_atspi() {
    local launcher=/usr/libexec/at-spi-bus-launcher
    [ -x "$launcher" ] || e2e_die "no $launcher (run scripts/install-deps.sh)"
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
        e2e_die "no pyatspi (run scripts/install-deps.sh)"
    "$launcher" --launch-immediately >"$e2e_tmp/atspi.log" 2>&1 &
    e2e_atspi_pid=$!
    e2e_also_at_exit 'e2e_kill "$e2e_atspi_pid"'
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

e2e_require_tools() {
    local tool missing=()
    for tool in Xvfb openbox xdotool xwininfo xprop import convert; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    [ ${#missing[@]} -eq 0 ] || e2e_die "missing tools: ${missing[*]} (run scripts/install-deps.sh)"
}

# e2e_wait_until SECONDS COMMAND...: polls COMMAND until it succeeds; 1 on timeout.
e2e_wait_until() {
    local limit=$1
    shift
    local deadline=$((SECONDS + limit))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
    return 0
}

# openbox announces itself early in its start-up; the client list comes last,
# once it manages windows. A window mapped before that can stay unframed.
e2e_wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
        xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q '(WINDOW)'
}

# Starts the X server and the window manager. Sets DISPLAY and a private
# environment (runtime, config and cache folders) for everything started later.
e2e_setup() {
    e2e_require_tools
    e2e_tmp=$(mktemp -d "${TMPDIR:-/tmp}/duomira-e2e.XXXXXX") || exit 1
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM

    mkdir -m 0700 "$e2e_tmp/runtime" "$e2e_tmp/config" "$e2e_tmp/cache"
    export XDG_RUNTIME_DIR="$e2e_tmp/runtime"
    export XDG_CONFIG_HOME="$e2e_tmp/config"
    export XDG_CACHE_HOME="$e2e_tmp/cache"
    # The program must use the X server, whatever the caller's environment says.
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR

    # -displayfd picks a free display number and reports it once the server
    # accepts connections.
    local fifo="$e2e_tmp/displayfd"
    mkfifo "$fifo"
    # The fake refresh is stated, so that frames presented on the vertical
    # blank land on a known grid.
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN_W}x${E2E_SCREEN_H}x24" -dpi 96 -nolisten tcp \
        -fakescreenfps "${E2E_FPS:-60}" 3>"$fifo" >"$e2e_tmp/xvfb.log" 2>&1 &
    e2e_xvfb_pid=$!
    local display=""
    read -r -t "$E2E_TIMEOUT" display <"$fifo"
    [ -n "$display" ] || { cat "$e2e_tmp/xvfb.log" >&2; e2e_die "Xvfb did not start"; }
    export DISPLAY=":$display"

    # openbox's own configuration, except that a window that does not place
    # itself goes to the top-left corner: the default centres it, which would
    # hide a program that fails to centre its window.
    sed 's|<center>yes</center>|<center>no</center>|' /etc/xdg/openbox/rc.xml >"$e2e_tmp/rc.xml"
    openbox --sm-disable --config-file "$e2e_tmp/rc.xml" >"$e2e_tmp/openbox.log" 2>&1 &
    e2e_wm_pid=$!
    e2e_wait_until "$E2E_TIMEOUT" e2e_wm_running ||
        { cat "$e2e_tmp/openbox.log" >&2; e2e_die "openbox did not start"; }
}

# e2e_setup_with_pictures PROGRAM: e2e_setup for a test of the program at
# PROGRAM, with two empty folders in the test's folder: e2e_pics for its
# pictures and e2e_shots for its screenshots. Sets e2e_program, the program's
# absolute path, as the test will start it from another folder.
e2e_pics=""
e2e_shots=""
e2e_program=""
e2e_setup_with_pictures() {
    [ -x "$1" ] || e2e_die "no program at $1"
    e2e_program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
    e2e_setup
    e2e_pics=$e2e_tmp/pictures
    e2e_shots=$e2e_tmp/shots
    mkdir -p "$e2e_pics" "$e2e_shots"
}

# e2e_start_in_pictures: starts the program in the pictures' folder, so that
# its chooser opens there, and waits for its main window (sets e2e_wid).
e2e_start_in_pictures() {
    cd "$e2e_pics" || e2e_die "no folder $e2e_pics"
    e2e_start_app "$e2e_program"
    e2e_wait_window "Duomira"
}

# e2e_start_app PROGRAM [ARGS...]: starts the program in the background with its
# output in a log of its own. Sets e2e_app_pid.
e2e_start_app() {
    e2e_app_runs=$((e2e_app_runs + 1))
    e2e_app_log="$e2e_tmp/app.$e2e_app_runs.log"
    "$@" >"$e2e_app_log" 2>&1 &
    e2e_app_pid=$!
}

# NAME: the program's visible top-level window with exactly that name (of any
# process on the test's display when e2e_any_process is 1, as for a program
# started through a launcher). Not a window of a single pixel: the Windows
# program's taskbar entry is held by a window of no size that bears the
# application's title (mapped as one pixel).
e2e_any_process=0
e2e_find_window() {
    local w width height by_process=(--pid "$e2e_app_pid")
    [ "$e2e_any_process" = 1 ] && by_process=()
    for w in $(xdotool search --all --onlyvisible "${by_process[@]}" --name "^$1\$" 2>/dev/null); do
        read -r _ _ width height < <(e2e_client_geometry "$w" 2>/dev/null)
        if [ "${width:-0}" -gt 1 ] || [ "${height:-0}" -gt 1 ]; then
            echo "$w"
            return
        fi
    done
}

# e2e_wait_window NAME: sets e2e_wid once the program shows a window with that
# title; dies (showing the program's output) if it does not in time. Not for use
# in $(...): the harness must stay in this shell to end the test.
e2e_wid=""
e2e_wait_window() {
    local name=$1 wid="" deadline=$((SECONDS + E2E_TIMEOUT))
    while :; do
        wid=$(e2e_find_window "$name")
        [ -n "$wid" ] && break
        kill -0 "$e2e_app_pid" 2>/dev/null ||
            e2e_die "the program ended before showing a window named '$name'"
        if [ "$SECONDS" -ge "$deadline" ]; then
            e2e_log "windows of the program now:"
            xdotool search --pid "$e2e_app_pid" 2>/dev/null | while read -r w; do
                e2e_log "    $w '$(xdotool getwindowname "$w" 2>/dev/null)'" \
                    "$(xwininfo -id "$w" 2>/dev/null | grep -o 'Map State: .*')"
            done
            e2e_die "no window named '$name' within ${E2E_TIMEOUT}s"
        fi
        sleep 0.05
    done
    # Mapped is not yet placed and framed: wait for the frame extents too.
    e2e_wait_until "$E2E_TIMEOUT" e2e_has_frame "$wid" || e2e_log "note: no frame extents on $wid"
    e2e_wid=$wid
}

e2e_has_frame() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }

# e2e_client_geometry WID: prints "X Y W H", the client area on the screen.
e2e_client_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF }
        /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}

# e2e_frame_extents WID: prints "LEFT RIGHT TOP BOTTOM" of the window manager's frame.
e2e_frame_extents() {
    xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',' |
        awk 'NF == 4 { print; found = 1 } END { if (!found) print "0 0 0 0" }'
}

# e2e_prop WID PROPERTY: the property's value as xprop prints it, quotes removed
# for a single string.
e2e_prop() {
    xprop -id "$1" "$2" | sed -n 's/^[^=]*= *//p' | sed 's/^"\(.*\)"$/\1/'
}

# e2e_activate WID: gives the window the focus through the window manager.
e2e_activate() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"
    e2e_wait_until 5 e2e_is_active "$1" || e2e_log "note: window $1 did not become active"
}

e2e_is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# e2e_click WID X Y: a left click at client coordinates, through the X server's
# real input path (so the window manager and the program see a real click).
e2e_click() {
    xdotool mousemove --sync --window "$1" "$2" "$3" click 1
}

# e2e_key WID KEY...: activates the window, then types the keys (xdotool names,
# e.g. alt+F4, Return, c) as real key events.
e2e_key() {
    local wid=$1
    shift
    e2e_activate "$wid"
    xdotool key --clearmodifiers "$@"
}

# e2e_alt_f4 WID: Alt+F4 to the window, which the window manager turns into a
# close request. openbox now and then misses a press that comes soon after a
# window was mapped or another unmapped: seen with the window active, the
# program idle in its event loop, and a second press closing it. So one more
# press, if the window is still shown after a pause; a program that ignores
# close requests ignores both.
e2e_alt_f4() {
    e2e_key "$1" alt+F4
    e2e_wait_until 3 e2e_window_gone "$1" && return 0
    e2e_log "note: window $1 still shown 3 s after Alt+F4; pressed again"
    e2e_key "$1" alt+F4
}

e2e_window_gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }

# e2e_screenshot WID FILE: the client area as a 24-bit PNG.
e2e_screenshot() {
    import -window "$1" "PNG24:$2"
}

# e2e_screenshot_framed WID FILE: the window with the manager's frame, cut from
# the whole screen.
e2e_screenshot_framed() {
    local x y w h l r t b
    read -r x y w h < <(e2e_client_geometry "$1")
    read -r l r t b < <(e2e_frame_extents "$1")
    import -window root -crop "$((w + l + r))x$((h + t + b))+$((x - l))+$((y - t))" +repage \
        "PNG24:$2"
}

# e2e_pixel FILE X Y: the pixel's colour as "#rrggbb".
e2e_pixel() {
    convert "$1[1x1+$2+$3]" -depth 8 txt:- | sed -n 's/.*\(#[0-9A-Fa-f]\{6\}\).*/\1/p' |
        head -n 1 | tr 'A-F' 'a-f'
}

# e2e_wait_exit SECONDS: waits for the program to end and sets e2e_exit_code to
# its exit code, or to "timeout" (and kills it) when it still runs after SECONDS.
# Not for use in $(...): only this shell can collect the program's exit code.
e2e_exit_code=""
e2e_wait_exit() {
    local limit=$1
    if ! e2e_wait_until "$limit" e2e_app_ended; then
        e2e_kill "$e2e_app_pid"
        e2e_app_pid=""
        e2e_exit_code=timeout
        return 0
    fi
    wait "$e2e_app_pid"
    e2e_exit_code=$?
    e2e_app_pid=""
}

e2e_app_ended() { ! kill -0 "$e2e_app_pid" 2>/dev/null; }
