#!/usr/bin/env bash
# The real program under Xvfb and openbox: what the title bars of its two
# windows offer (the chooser a close box, neither window a maximise button) as
# the program asks for it and as the window manager allows it, and a chooser
# that the window manager minimised all the same coming back, raised and
# active, when the user clicks the main window or activates it.
set -uo pipefail
app=${1:?usage: test_window_buttons.sh PATH_TO_DUOMIRA}
# shellcheck source=support/e2e/lib.sh
source "$(dirname "$0")/../../support/e2e/lib.sh"
e2e_setup_with_pictures "$app"

# Motif hints: flags, functions, decorations. Functions: 2 resize, 4 move,
# 8 minimise, 16 maximise, 32 close; decorations: 32 minimise, 64 maximise.
motif_field() { e2e_prop "$1" _MOTIF_WM_HINTS | tr -d ' ' | cut -d, -f"$2"; }
allowed() { e2e_prop "$1" _NET_WM_ALLOWED_ACTIONS | tr -d ' '; }
expect_allowed() { # WHAT WID yes|no ACTION...
    local what=$1 wid=$2 want=$3 action actions
    shift 3
    actions=",$(allowed "$wid"),"
    for action in "$@"; do
        if [[ "$actions" == *",_NET_WM_ACTION_$action,"* ]]; then
            [ "$want" = yes ] || e2e_fail "the window manager allows $action on the $what: $actions"
        else
            [ "$want" = no ] || e2e_fail "the window manager does not allow $action on the $what: $actions"
        fi
    done
}

e2e_start_in_pictures
main=$e2e_wid
e2e_click "$main" 37 22 # "Load 1"
e2e_wait_window "Choose Picture"
chooser=$e2e_wid

# Asked of the window manager: the chooser to be moved and closed only, the
# main window to be minimised too, neither to be maximised.
for wid in "$main" "$chooser"; do
    if [ $(($(motif_field "$wid" 2) & 16 | $(motif_field "$wid" 3) & 64)) -ne 0 ]; then
        e2e_fail "window $wid asks for a maximise function or button: $(e2e_prop "$wid" _MOTIF_WM_HINTS)"
    fi
done
e2e_expect_eq "minimise function and button the chooser asks for" 0 \
    $(($(motif_field "$chooser" 2) & 8 | $(motif_field "$chooser" 3) & 32))
# What openbox allows: it gives every managed window MINIMIZE whatever the
# hints say, so only what it does take from them is checked here.
expect_allowed "main window" "$main" yes CLOSE MINIMIZE MOVE
expect_allowed "main window" "$main" no MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE
expect_allowed chooser "$chooser" yes CLOSE MOVE
expect_allowed chooser "$chooser" no MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE

# above_main: the chooser stacked over the main window (bottom to top order).
above_main() {
    xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | tr ' ' '\n' |
        awk -v m="$(printf '0x%x' "$main")" -v c="$(printf '0x%x' "$chooser")" \
            '$0 == m { seen = 1 } $0 == c && seen { above = 1 } END { exit !above }'
}
chooser_back() {
    xwininfo -id "$chooser" | grep -q IsViewable && e2e_is_active "$chooser" &&
        ! xprop -id "$chooser" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN && above_main
}
# Another program's window holds the focus while the chooser is minimised, so
# that nothing of Duomira's is active until the user turns to it.
xmessage -geometry +900+700 "another program" >/dev/null 2>&1 &
other_pid=$!
e2e_also_at_exit 'e2e_kill "$other_pid"'
# xmessage gives no process id; it is the one window of its class.
e2e_wait_until "$E2E_TIMEOUT" bash -c "xdotool search --onlyvisible --class Xmessage >/dev/null" ||
    e2e_die "the other program's window did not show"
other=$(xdotool search --onlyvisible --class Xmessage | head -n 1)

# minimise_chooser button|xdotool: by the iconify button of openbox's title
# bar (its default theme: 43 pixels left of the frame's right edge, 10 below
# its top) or by xdotool.
minimise_chooser() {
    local x y w h r t
    if [ "$1" = xdotool ]; then
        xdotool windowminimize --sync "$chooser"
        return
    fi
    read -r x y w h < <(e2e_client_geometry "$chooser")
    read -r _ r t _ < <(e2e_frame_extents "$chooser")
    xdotool mousemove --sync 0 0 mousemove --sync $((x + w + r - 43)) $((y - t + 10)) click 1
}
# Each click comes from the screen's corner: xdotool's move to where the
# pointer already is waits for a motion that never comes.
chooser_hidden() { xprop -id "$chooser" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN; }
# Twenty tries each way, the turn to the main window a click or its
# activation by turns; every other pair of tries with another program's window
# active, or else with the main window, to which openbox hands the focus as
# the chooser goes (an activation of its own).
declare -A back=([button]=0 [xdotool]=0)
for try in $(seq 1 20); do
    for how in button xdotool; do
        turn="the main window activated"
        [ $((try % 2)) -eq 1 ] && turn="a click on the main window"
        other_active=$(((try + 1) / 2 % 2))
        [ "$other_active" -eq 1 ] && e2e_activate "$other"
        minimise_chooser "$how"
        if [ "$other_active" -eq 1 ]; then
            e2e_wait_until 5 chooser_hidden ||
                e2e_fail "try $try: the $how did not minimise the chooser"
            e2e_is_active "$other" ||
                e2e_fail "try $try: the other program lost the focus to $(xdotool getactivewindow)"
        fi
        case $turn in
        "a click"*) xdotool mousemove --sync 0 0 && e2e_click "$main" 400 300 ;;
        *) xdotool windowactivate "$main" ;;
        esac
        if e2e_wait_until 5 chooser_back; then
            back[$how]=$((back[$how] + 1))
        else
            e2e_fail "try $try, minimised by the $how, after $turn the chooser is not back:" \
                "$(xwininfo -id "$chooser" | grep 'Map State'), active $(xdotool getactivewindow)"
            # Back by the window manager, for the next try.
            xdotool windowactivate "$chooser" 2>/dev/null
            e2e_wait_until 5 chooser_back
        fi
    done
done
e2e_expect_eq "tries the chooser minimised by the title-bar button came back" 20 "${back[button]}"
e2e_expect_eq "tries the chooser minimised by xdotool came back" 20 "${back[xdotool]}"
e2e_key "$chooser" Escape
e2e_wait_until 5 e2e_window_gone "$chooser" || e2e_fail "Escape did not close the chooser"
e2e_alt_f4 "$main"
e2e_wait_exit 10
e2e_expect_eq "exit code" 0 "$e2e_exit_code"
e2e_finish
