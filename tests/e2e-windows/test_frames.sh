#!/usr/bin/env bash
# The Windows program's frames, taskbar entry and start-up show request, as
# the system and a window manager under Wine see them. The window styles are
# read on the Windows side (window_probe.exe, built with the tests beside the
# zip): the main window a fixed single border with system menu, minimise and
# close; the chooser a fixed dialog frame with a close box only. openbox offers
# neither maximising nor resizing, and a click on a frame's maximise button or
# a double click on a title bar (openbox's maximise) leaves both sizes as they
# were. The one window that is not kept
# off the taskbar reads "Duomira" while the main window's caption reads
# "Comparing a.bmp & b.bmp"; minimising the main window minimises the
# application to it, and restoring it shows the main window again, blinking
# on, and "Close window" from the entry ends the program. Started asked to
# show maximised, the main window starts maximised and drawn whole, and stays
# so when minimised and restored; started by `start /min`, the application starts minimised to its taskbar entry.
set -uo pipefail
zip=${1:?usage: test_frames.sh PATH_TO_ZIP}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=support/e2e/lib.sh
source "$here/../../support/e2e/lib.sh"
# shellcheck source=support/e2e/blink_lib.sh
source "$here/../../support/e2e/blink_lib.sh"
# shellcheck source=support/e2e/wine_lib.sh
source "$here/../../support/e2e/wine_lib.sh"
probe=$(cd "$(dirname "$zip")" && pwd)/tests/window_probe.exe
[ -f "$probe" ] || e2e_die "no $probe (the tests' build makes it)"

wine_e2e_setup
pics=$e2e_tmp/pictures shots=$e2e_tmp/shots
mkdir -p "$pics" "$shots"
wine_unpack "$zip"
windows_program=Z:${program//\//\\}
blink_make_pictures "$pics" || e2e_die "could not make the test pictures"

declare -A bit=([WS_MAXIMIZE]=0x01000000 [WS_CAPTION]=0x00C00000 [WS_SYSMENU]=0x00080000
    [WS_THICKFRAME]=0x00040000 [WS_MINIMIZEBOX]=0x00020000 [WS_MAXIMIZEBOX]=0x00010000
    [WS_EX_APPWINDOW]=0x00040000)

# probe_line TITLE KIND: the probe's line for the visible window with that
# title, KIND "sized" (a client area) or "holder" (none: the taskbar holder).
# Fields: hwnd owner style exstyle zoomed iconic outer-w outer-h client-w client-h "title".
probe_line() {
    "$WINE" "$probe" list 2>/dev/null | tr -d '\r' | awk -v title="\"$1\"" -v kind="$2" '
        substr($0, index($0, "\"")) == title &&
            ((kind == "sized") == ($9 > 0 || $10 > 0)) { print; exit }'
}
field() { awk -v n="$2" '{ print $n }' <<<"$1"; }

# expect_style WHAT VALUE set|clear NAME...: each named bit is set (clear) in VALUE.
expect_style() {
    local what=$1 value=$2 want=$3 name
    shift 3
    for name in "$@"; do
        local has=0
        (((value & bit[$name]) != 0)) && has=1
        if { [ "$want" = set ] && [ $has = 1 ]; } || { [ "$want" = clear ] && [ $has = 0 ]; }; then
            e2e_log "ok: $what $(printf '0x%08x' "$value"): $name $want"
        else
            e2e_fail "$what $(printf '0x%08x' "$value"): $name is not $want"
        fi
    done
}

# expect_not_maximisable WHAT WID W H: openbox offers no maximising or resizing,
# and a double click on the title bar (its maximise) leaves the client W x H.
expect_not_maximisable() {
    local what=$1 wid=$2 w=$3 h=$4 actions x y l r t b
    actions=$(e2e_prop "$wid" _NET_WM_ALLOWED_ACTIONS)
    for action in _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT _NET_WM_ACTION_RESIZE; do
        case "$actions" in
        *"$action"*) e2e_fail "$what: the window manager offers $action" ;;
        *) e2e_log "ok: $what: no $action" ;;
        esac
    done
    read -r x y _ _ < <(e2e_client_geometry "$wid")
    read -r l r t b < <(e2e_frame_extents "$wid")
    # Where openbox's theme draws the maximise button (it draws one that does nothing).
    xdotool mousemove --sync $((x + w - 27)) $((y - t / 2)) click 1
    sleep 1
    read -r _ _ cw ch < <(e2e_client_geometry "$wid")
    e2e_expect_eq "$what's client size after a click on the maximise button" "${w}x${h}" "${cw}x${ch}"
    xdotool mousemove --sync $((x + w / 3)) $((y - t / 2)) click --repeat 2 --delay 80 1
    sleep 1
    read -r _ _ cw ch < <(e2e_client_geometry "$wid")
    e2e_expect_eq "$what's client size after a double click on its title bar" "${w}x${h}" "${cw}x${ch}"
}

# taskbar_entries: "ID NAME" of each client that the window manager lists
# and Wine does not keep off the taskbar.
taskbar_entries() {
    local w
    for w in $(xprop -root _NET_CLIENT_LIST | sed -n 's/.*# //p' | tr -d ','); do
        case "$(xprop -id "$w" _NET_WM_STATE 2>/dev/null)" in
        *_NET_WM_STATE_SKIP_TASKBAR*) ;;
        *) echo "$w $(e2e_prop "$w" _NET_WM_NAME)" ;;
        esac
    done
}

holder_iconic() { [ "$(field "$(probe_line Duomira holder)" 6)" = 1 ]; }
holder_shown() { [ "$(field "$(probe_line Duomira holder)" 6)" = 0 ]; }
window_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

# --- Started as usual.
cd "$pics" || e2e_die "no folder $pics"
e2e_start_app "$WINE" "$program"
e2e_wait_window "Duomira"
main=$e2e_wid
main_line=$(probe_line Duomira sized)
holder_line=$(probe_line Duomira holder)
[ -n "$main_line" ] || e2e_die "the probe sees no main window"
[ -n "$holder_line" ] || e2e_fail "the probe sees no window that holds the taskbar entry"
e2e_log "main window: $main_line"
e2e_log "taskbar holder: $holder_line"
expect_style "main window's style" "$(field "$main_line" 3)" set WS_CAPTION WS_SYSMENU WS_MINIMIZEBOX
expect_style "main window's style" "$(field "$main_line" 3)" clear WS_THICKFRAME WS_MAXIMIZEBOX
expect_style "taskbar holder's extended style" "$(field "$holder_line" 4)" set WS_EX_APPWINDOW
e2e_expect_eq "main window's owner" "$(field "$holder_line" 1)" "$(field "$main_line" 2)"
expect_not_maximisable "main window" "$main" 834 683
e2e_expect_eq "main window maximised (IsZoomed)" 0 "$(field "$(probe_line Duomira sized)" 5)"
e2e_screenshot_framed "$main" "$shots/main.png"

e2e_activate "$main"
e2e_click "$main" 37 22 # "Load 1"
e2e_wait_window "Choose Picture"
chooser=$e2e_wid
chooser_line=$(probe_line "Choose Picture" sized)
e2e_log "chooser: $chooser_line"
expect_style "chooser's style" "$(field "$chooser_line" 3)" set WS_CAPTION WS_SYSMENU
expect_style "chooser's style" "$(field "$chooser_line" 3)" clear WS_THICKFRAME WS_MINIMIZEBOX \
    WS_MAXIMIZEBOX
expect_not_maximisable "chooser" "$chooser" 424 334
e2e_screenshot_framed "$chooser" "$shots/chooser.png"
e2e_key "$chooser" Escape
e2e_wait_until 10 e2e_window_gone "$chooser" || e2e_fail "Escape did not close the chooser"

blink_load "$main" 1 0 a.bmp
blink_load "$main" 2 1 b.bmp
e2e_click "$main" $((347 + 35)) 22 # " Blink On"
blink_wait_title "$main" "Comparing a.bmp & b.bmp"
entries=$(taskbar_entries)
e2e_log "taskbar entries: ${entries//$'\n'/; }"
e2e_expect_eq "windows on the taskbar" 1 "$(grep -c . <<<"$entries")"
e2e_expect_eq "the taskbar entry's name" "Duomira" "$(cut -d' ' -f2- <<<"$entries")"
holder_x=$(cut -d' ' -f1 <<<"$entries")
[ "$((holder_x))" != "$((main))" ] || e2e_fail "the main window itself is on the taskbar"

# Minimised by the window manager (the title bar's minimise), restored from the
# taskbar entry: the main window as it was, blinking on, active again.
xdotool windowminimize "$main"
e2e_wait_until 10 holder_iconic || e2e_fail "the application is not minimised to its entry"
e2e_wait_until 10 e2e_window_gone "$main" || e2e_fail "the main window is still shown when minimised"
import -window root "PNG24:$shots/minimised.png"
xdotool windowactivate "$holder_x" 2>/dev/null
e2e_wait_until 10 window_viewable "$main" || e2e_die "restoring the entry did not show the main window"
e2e_wait_until 10 holder_shown || e2e_fail "the taskbar holder is still minimised"
e2e_wait_until 5 e2e_is_active "$main" || e2e_fail "the main window is not active after the restore"
e2e_expect_eq "caption after the restore" "Comparing a.bmp & b.bmp" "$(xdotool getwindowname "$main")"
blink_series "$main" 2500 "$shots" "$pics/a.bmp" "$pics/b.bmp" >"$shots/series.txt"
blink_check_alternation "$shots/series.txt" 500 150
e2e_screenshot_framed "$main" "$shots/restored.png"
e2e_key "$main" alt+c
e2e_wait_exit 20
e2e_expect_eq "exit code after Alt+C" 0 "$e2e_exit_code"

# --- Started through CreateProcess asked to show maximised (SW_SHOWMAXIMIZED,
# as `start /max` and a shortcut set to "Maximized"). The windows belong to
# the program's process, not to the probe's.
e2e_any_process=1
e2e_start_app "$WINE" "$probe" start 3 "$windows_program"
e2e_wait_window "Duomira"
main=$e2e_wid
sleep 1 # the window manager's answer to the maximised window
main_line=$(probe_line Duomira sized)
e2e_log "main window started maximised: $main_line"
e2e_expect_eq "main window maximised (IsZoomed)" 1 "$(field "$main_line" 5)"
expect_style "maximised main window's style" "$(field "$main_line" 3)" clear WS_MAXIMIZEBOX
read -r _ _ w h < <(e2e_client_geometry "$main")
e2e_expect_eq "maximised client width (the screen's)" "$E2E_SCREEN_W" "$w"
[ "$h" -ge $((E2E_SCREEN_H - 40)) ] || e2e_fail "maximised client height $h: not the screen's"
import -window root "PNG24:$shots/maximised.png"
# Drawn whole: below and right of the layout's controls, one colour, the form's.
read -r x y _ _ < <(e2e_client_geometry "$main")
empty=$(convert "$shots/maximised.png" -crop "$((w - 860))x$((h - 720))+$((x + 850))+$((y + 700))" \
    +repage -unique-colors -format '%w' info:)
e2e_expect_eq "colours in the maximised window's empty part" 1 "$empty"
e2e_expect_eq "the empty part's colour is the form's" "$(e2e_pixel "$shots/maximised.png" $((x + 4)) $((y + 4)))" \
    "$(e2e_pixel "$shots/maximised.png" $((x + w - 5)) $((y + h - 5)))"
# Minimised and restored, it is maximised still.
xdotool windowminimize "$main"
e2e_wait_until 10 holder_iconic || e2e_fail "the maximised application is not minimised to its entry"
xdotool windowactivate "$(taskbar_entries | cut -d' ' -f1)" 2>/dev/null
e2e_wait_until 10 window_viewable "$main" || e2e_die "restoring the entry did not show the main window"
sleep 1
main_line=$(probe_line Duomira sized)
e2e_expect_eq "maximised after minimising and restoring (IsZoomed)" 1 "$(field "$main_line" 5)"
e2e_expect_eq "client size after minimising and restoring" "${w}x${h}" \
    "$(field "$main_line" 9)x$(field "$main_line" 10)"
e2e_key "$main" alt+c
e2e_wait_exit 20
e2e_expect_eq "exit code after Alt+C (maximised)" 0 "$e2e_exit_code"

# --- Started by `start /min` (Wine's start asks for SW_SHOWMINIMIZED, the
# system's for SW_SHOWMINNOACTIVE): minimised to the entry, no window shown;
# restored, the main window at its size; closed from the entry.
e2e_start_app "$WINE" cmd /c start /min /wait "$windows_program"
e2e_wait_until "$E2E_TIMEOUT" holder_iconic || e2e_die "not started minimised to the taskbar entry"
e2e_expect_eq "main window shown while minimised" "" "$(probe_line Duomira sized)"
entries=$(taskbar_entries)
e2e_expect_eq "the minimised taskbar entry's name" "Duomira" "$(cut -d' ' -f2- <<<"$entries")"
xdotool windowactivate "$(cut -d' ' -f1 <<<"$entries")" 2>/dev/null
e2e_wait_window "Duomira"
main=$e2e_wid
read -r _ _ w h < <(e2e_client_geometry "$main")
e2e_expect_eq "client size after restoring the minimised start" "834x683" "${w}x${h}"
e2e_screenshot_framed "$main" "$shots/restored-from-minimised.png"
# "Close window" in the taskbar entry's menu ends the program.
"$WINE" "$probe" close "$(field "$(probe_line Duomira holder)" 1)" ||
    e2e_fail "could not send the taskbar entry a close"
e2e_wait_exit 20
e2e_expect_eq "exit code after closing from the taskbar entry" 0 "$e2e_exit_code"

if [ -n "${DUOMIRA_E2E_SHOTS:-}" ]; then
    mkdir -p "$DUOMIRA_E2E_SHOTS" && cp "$shots"/*.png "$DUOMIRA_E2E_SHOTS/"
fi
e2e_finish
