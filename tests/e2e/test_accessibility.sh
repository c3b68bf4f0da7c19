#!/usr/bin/env bash
# What a screen reader finds over AT-SPI: the main window as a frame, the
# chooser as a dialog, its panels as panels, a name on every control that has no caption, caption
# names without their layout's blanks, the labels that name the picture
# indicator and the blink-rate entry, and the chooser's file-name box read-only
# (not editable) as it is on the screen.
set -uo pipefail
app=${1:?usage: test_accessibility.sh PATH_TO_DUOMIRA}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=support/e2e/lib.sh
source "$here/../../support/e2e/lib.sh"
# The accessibility bus lives on a session bus of the test's own.
e2e_own_session_bus "$0" "$@"
e2e_setup_with_pictures "$app"
e2e_start_atspi

# expect_lines WHAT TREE LINE...: each LINE ("role|name...") is in TREE; shows
# TREE when one is not.
expect_lines() {
    local what=$1 tree=$2 line before=$e2e_failures
    shift 2
    for line in "$@"; do
        if grep -Fxq -- "$line" <<<"$tree"; then
            e2e_log "ok: $what has '$line'"
        else
            e2e_fail "$what lacks '$line'"
        fi
    done
    [ "$e2e_failures" -eq "$before" ] || e2e_log "$what, as read:"$'\n'"$tree"
}

e2e_start_in_pictures
main=$e2e_wid
tree=$(/usr/bin/python3 "$here/atspi_tree.py" Duomira "$E2E_TIMEOUT") ||
    e2e_die "the main window is not on the accessibility bus"
expect_lines "main window" "$tree" \
    "frame|Duomira" \
    "text|Picture in front|labelled by Picture|editable" \
    "image|Picture 1" \
    "image|Picture 2" \
    "filler|Display area" \
    "push button|Blink On" \
    "panel|Blink rate" \
    "panel|Instructions" \
    "text|Blink rate in tenths of a second|labelled by Tenths|editable" \
    "text|Instructions text|editable" \
    "push button|Close"

e2e_activate "$main"
e2e_click "$main" 37 22 # "Load 1"
e2e_wait_window "Choose Picture"
tree=$(/usr/bin/python3 "$here/atspi_tree.py" "Choose Picture" "$E2E_TIMEOUT") ||
    e2e_die "the chooser is not on the accessibility bus"
expect_lines "chooser" "$tree" \
    "dialog|Choose Picture" \
    "text|File name|labelled by File Name:|read only" \
    "list|Files" \
    "list|Directories" \
    "panel|Preview" \
    "image|Preview picture" \
    "push button|OK" \
    "push button|Cancel"
# A combo box is named by its current row on Linux; its label comes by relation.
grep -q '^combo box|/.*|labelled by Drive:$' <<<"$tree" ||
    e2e_fail "chooser: no drive box labelled 'Drive:' in:"$'\n'"$tree"

e2e_finish
