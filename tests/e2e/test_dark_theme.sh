#!/usr/bin/env bash
# The real program under Xvfb and openbox with a dark desktop theme (Qt's GTK
# platform theme, GTK's dark Adwaita): every text of the chooser and of the
# main window at least 4.5:1 against what lies under it, read from
# screenshots, and the chooser's labels light, not black.
set -uo pipefail
app=${1:?usage: test_dark_theme.sh PATH_TO_DUOMIRA}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=support/e2e/lib.sh
source "$here/../../support/e2e/lib.sh"
# shellcheck source=support/e2e/blink_lib.sh
source "$here/../../support/e2e/blink_lib.sh"
[ -e "$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null)/platformthemes/libqgtk3.so" ] ||
    e2e_die "no GTK platform theme for Qt (run scripts/install-deps.sh)"
e2e_setup_with_pictures "$app"
pics=$e2e_pics shots=$e2e_shots
blink_make_pictures "$pics" || e2e_die "could not make the test pictures"
export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
e2e_start_in_pictures
main=$e2e_wid

# text_contrast SHOT X Y W H: the strongest contrast of any pixel of the
# rectangle against its most common colour, its background: for a rectangle
# that holds one text and nothing else, the text's contrast.
text_contrast() {
    convert "$1[${4}x${5}+${2}+${3}]" -depth 8 txt:- |
        sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
        awk 'function lin(c) { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4 }
            { k = $0; n[k]++; l[k] = 0.2126 * lin($1) + 0.7152 * lin($2) + 0.0722 * lin($3) }
            END {
                for (k in n) if (n[k] > most) { most = n[k]; bg = k }
                for (k in n) {
                    r = l[k] > l[bg] ? (l[k] + 0.05) / (l[bg] + 0.05) : (l[bg] + 0.05) / (l[k] + 0.05)
                    if (r > best) best = r
                }
                printf "%.3f\n", best
            }'
}

# expect_readable SHOT WHAT X Y W H
expect_readable() {
    local ratio
    ratio=$(text_contrast "$1" "$3" "$4" "$5" "$6")
    if awk -v r="$ratio" 'BEGIN { exit !(r >= 4.5) }'; then
        e2e_log "ok: $2: $ratio:1"
    else
        e2e_fail "$2: $ratio:1, under 4.5:1"
    fi
}

e2e_activate "$main"
e2e_click "$main" 37 22 # "Load 1"
e2e_wait_window "Choose Picture"
chooser=$e2e_wid
e2e_click "$chooser" 50 $((56 + 2 + 8)) # a.bmp, row 0 of the file list
sleep 0.5
shot=$shots/chooser.png
e2e_screenshot "$chooser" "$shot"
face=$(e2e_pixel "$shot" 152 150)
e2e_expect_eq "the chooser's face is dark" 1 \
    "$(convert xc:"$face" -colorspace gray -format '%[fx:luminance < 0.3 ? 1 : 0]' info:)"
# Rectangles that hold a text and nothing else: past the rows' glyphs, inside frames.
expect_readable "$shot" "chooser: File Name label" 12 12 61 13
expect_readable "$shot" "chooser: Directories label" 160 12 62 13
expect_readable "$shot" "chooser: folder label" 160 36 60 13
expect_readable "$shot" "chooser: Drive label" 160 280 35 13
expect_readable "$shot" "chooser: file-name box (its text selected)" 16 35 34 11
expect_readable "$shot" "chooser: file list, selected row" 36 58 60 16
expect_readable "$shot" "chooser: file list, other row" 36 74 60 16
expect_readable "$shot" "chooser: folder list, first row" 184 58 40 16
expect_readable "$shot" "chooser: drive box" 182 306 60 15
expect_readable "$shot" "chooser: OK" 366 296 30 17
expect_readable "$shot" "chooser: Cancel" 362 256 40 17
e2e_click "$chooser" $((316 + 44)) $((288 + 16)) # OK
blink_wait_title "$main" a.bmp

e2e_click "$main" $((616 + 52)) 22 # "Instructions"
e2e_click "$main" $((504 + 53)) 22 # "Set Blink Rate"
sleep 0.5
shot=$shots/main.png
e2e_screenshot "$main" "$shot"
expect_readable "$shot" "main: Picture label" 261 14 45 16
expect_readable "$shot" "main: the red picture number" 318 13 13 18
expect_readable "$shot" "main: Load 1" 16 14 42 18
expect_readable "$shot" "main: Close" 755 14 40 18
expect_readable "$shot" "main: blink-rate panel label" 577 86 130 16
expect_readable "$shot" "main: blink-rate entry" 579 161 25 18
expect_readable "$shot" "main: instructions" 245 220 300 60
expect_readable "$shot" "main: instructions OK" 450 486 30 18

e2e_finish
