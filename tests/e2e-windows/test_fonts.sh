#!/usr/bin/env bash
# The layouts' fonts as the Windows program draws them under Wine, Xvfb and
# openbox: every face that the program asks the system for at a layout's size
# is a sans face of the kind the layout names (the dialog face for "System" and
# "MS Sans Serif", Arial or its metric twin for "Arial"; a CJK face for a CJK
# name), never the serif that an unknown name falls back to; and the
# instructions memo (Arial 12, wrapped, no scroll bars) shows its whole text
# in the lines it has on Linux. Screenshots of the main window, the memo and
# the chooser go to $DUOMIRA_E2E_SHOTS when it is set.
set -uo pipefail
zip=${1:?usage: test_fonts.sh PATH_TO_ZIP}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=support/e2e/lib.sh
source "$here/../../support/e2e/lib.sh"
# shellcheck source=support/e2e/wine_lib.sh
source "$here/../../support/e2e/wine_lib.sh"

wine_e2e_setup
pics=$e2e_tmp/pictures shots=$e2e_tmp/shots
mkdir -p "$pics" "$shots"
wine_unpack "$zip"
convert -size 40x30 xc:red "BMP3:$pics/日本.bmp" || e2e_die "could not make the test picture"

# Wine's font trace names each font the program creates; at a negative height
# (a character height in pixels) those are the ones Qt makes for drawing text.
# The trace is large: those lines go to a file of their own, the rest of the
# trace nowhere, and what else the program says to its log.
faces=$e2e_tmp/faces.txt
cd "$pics" || e2e_die "no folder $pics"
e2e_app_runs=$((e2e_app_runs + 1))
e2e_app_log=$e2e_tmp/app.$e2e_app_runs.log
: >"$e2e_app_log"
WINEDEBUG=-all,trace+font "$WINE" "$program" >>"$e2e_app_log" 2> >(awk -v faces="$faces" '
    /NtGdiHfontCreate \(-/ { print > faces; fflush(faces); next }
    !/:trace:/ { print; fflush() }' >>"$e2e_app_log") &
e2e_app_pid=$!
e2e_wait_window "Duomira"
main=$e2e_wid
e2e_screenshot_framed "$main" "$shots/main.png"

# The instructions panel, its memo read from the screen: the runs of rows of
# its inside that hold a dark pixel. A run of six rows or more is a line (a
# shorter one is a thin stroke of the line above it); a gap of more than ten
# rows before a line starts a paragraph.
memo_h=265
memo_rows() {
    e2e_screenshot "$main" "$shots/memo-client.png"
    convert "$shots/memo-client.png" -crop "421x${memo_h}+243+198" +repage -colorspace Gray \
        -threshold 50% -negate -scale "1x${memo_h}!" -depth 8 txt:- >"$e2e_tmp/memo-rows.txt"
}
memo_drawn() { memo_rows && grep -q -v -e 'gray(0)' -e '^#' "$e2e_tmp/memo-rows.txt"; }
e2e_activate "$main"
e2e_click "$main" $((616 + 52)) 22 # "Instructions"
e2e_wait_until 10 memo_drawn || e2e_die "the instructions memo shows no text"
sleep 0.5 # drawn whole
memo_rows
e2e_screenshot_framed "$main" "$shots/instructions.png"
# Prints the paragraphs' line counts ("1-3-3-2-1") and the last dark row.
read -r paragraphs last_row < <(awk -F'[,:]' '
    function run_ends() {
        if (len >= 6) {
            if (lines && start - line_end > 10) { out = out n "-"; n = 0 }
            n++; lines++; line_end = last
        }
    }
    NR == 1 || /gray\(0\)/ { next }
    { row = $2 + 0
      if (len && row == last + 1) len++; else { if (len) run_ends(); start = row; len = 1 }
      last = row }
    END { if (len) run_ends(); print (lines ? out n : "none"), (len ? last : -1) }' \
    "$e2e_tmp/memo-rows.txt")
e2e_expect_eq "the memo's paragraphs, in lines" "1-3-3-2-1" "$paragraphs"
if [ "$last_row" -ge 0 ] && [ "$last_row" -lt $((memo_h - 20)) ]; then
    e2e_log "ok: the memo's last line ends at row $last_row of $memo_h, clear of its bottom"
else
    e2e_fail "the memo's text ends at row $last_row of $memo_h: its end is cut off"
fi
e2e_click "$main" $((225 + 180 + 44)) $((176 + 300 + 16)) # the panel's OK

# The chooser with a CJK name listed and chosen.
e2e_click "$main" 37 22 # "Load 1"
e2e_wait_window "Choose Picture"
chooser=$e2e_wid
e2e_click "$chooser" 50 $((56 + 2 + 8)) # 日本.bmp, row 0
sleep 1
e2e_screenshot_framed "$chooser" "$shots/chooser.png"
e2e_key "$chooser" Escape
sleep 0.3
e2e_key "$main" alt+c
e2e_wait_exit 20
e2e_expect_eq "exit code after Alt+C" 0 "$e2e_exit_code"

# Faces: Wine's dialog face (Tahoma, or the "MS Shell Dlg" name that Wine
# maps to it) or Windows' own; Arial or its twin; Droid Sans Fallback for CJK.
seen=$(sed -n 's/.*L"\([^"]*\)".*/\1/p' "$faces" | tr '[:upper:]' '[:lower:]' | sort -u | paste -sd, -)
e2e_log "faces asked for: ${seen:-none}"
allowed='microsoft sans serif|tahoma|segoe ui|ms shell dlg|ms shell dlg 2|arial|liberation sans|droid sans fallback'
others=$(tr , '\n' <<<"$seen" | grep -v -x -E "$allowed" | paste -sd, -)
e2e_expect_eq "faces asked for beyond those outline faces" "" "$others"
for kind in 'microsoft sans serif|tahoma|segoe ui' 'arial|liberation sans' 'droid sans fallback'; do
    if tr , '\n' <<<"$seen" | grep -q -x -E "$kind"; then
        e2e_log "ok: a face of $kind"
    else
        e2e_fail "no face of $kind among those asked for"
    fi
done

if [ -n "${DUOMIRA_E2E_SHOTS:-}" ]; then
    mkdir -p "$DUOMIRA_E2E_SHOTS" && cp "$shots"/*.png "$DUOMIRA_E2E_SHOTS/"
fi
e2e_finish
