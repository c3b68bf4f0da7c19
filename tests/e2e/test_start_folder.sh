#!/usr/bin/env bash
# The real program under Xvfb and openbox, started in a working folder that was
# removed before it started: the main window comes up with no error box, and
# the chooser opens on the home folder, where a picture picked with a real
# click shows in the preview.
set -uo pipefail
app=${1:?usage: test_start_folder.sh PATH_TO_DUOMIRA}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=support/e2e/lib.sh
source "$here/../../support/e2e/lib.sh"
e2e_setup_with_pictures "$app"
shots=$e2e_shots

# The home folder holds one picture, 77 x 85, so the preview shows it unscaled.
home=$e2e_tmp/home
mkdir -p "$home"
if ! awk 'BEGIN {
    print "P3"; print 77, 85; print 255
    for (y = 0; y < 85; y++)
        for (x = 0; x < 77; x++)
            print (x * 37 + y * 11) % 256, (y * 29 + x * 5) % 256, (x * y * 7 + 64) % 256
}' >"$e2e_tmp/home.ppm" || ! convert "$e2e_tmp/home.ppm" -type TrueColor "BMP3:$home/h.bmp"; then
    e2e_die "could not make the test picture"
fi

gone=$e2e_tmp/gone
if ! { mkdir "$gone" && cd "$gone" && rmdir "$gone"; }; then
    e2e_die "could not remove the working folder"
fi
HOME=$home e2e_start_app "$e2e_program"
cd / || e2e_die "no /"
e2e_wait_window "Duomira"
main=$e2e_wid

# An error box at start-up would carry the application's title too: the one
# window is the main window, and it stays the only one.
sleep 1
e2e_expect_eq "client size of the window named Duomira" "834x683" \
    "$(e2e_client_geometry "$main" | awk '{ print $3 "x" $4 }')"
e2e_expect_eq "visible windows of the program" 1 \
    "$(xdotool search --all --onlyvisible --pid "$e2e_app_pid" --name '.' 2>/dev/null | grep -c '')"
e2e_expect_eq "the program's working folder" "$home" "$(readlink "/proc/$e2e_app_pid/cwd")"
e2e_screenshot_framed "$main" "$shots/main.png"

e2e_activate "$main"
e2e_click "$main" 37 22 # "Load 1"
e2e_wait_window "Choose Picture"
chooser=$e2e_wid
# Row 0 of the file list (12,56, inside its 2-pixel frame, 16-pixel rows).
e2e_click "$chooser" 50 $((56 + 2 + 8))
shown=""
for _ in $(seq 1 40); do
    e2e_screenshot "$chooser" "$shots/chooser.png"
    shown=$(compare -metric AE "$home/h.bmp" "$shots/chooser.png[77x85+328+24]" null: 2>&1)
    [ "$shown" = "0" ] && break
    sleep 0.1
done
e2e_expect_eq "preview of the home folder's h.bmp: differing pixels" 0 "$shown"

# shellcheck disable=SC2317  # called through e2e_wait_until
chooser_gone() { [ -z "$(e2e_find_window "Choose Picture")" ]; }
e2e_key "$chooser" Escape
e2e_wait_until "$E2E_TIMEOUT" chooser_gone || e2e_fail "Escape did not close the chooser"
e2e_alt_f4 "$main"
e2e_wait_exit 10
e2e_expect_eq "exit code after Alt+F4" 0 "$e2e_exit_code"

# Keep the screenshots when asked to, for a look at them.
if [ -n "${E2E_KEEP_SHOTS:-}" ]; then
    mkdir -p "$E2E_KEEP_SHOTS" && cp "$shots"/*.png "$E2E_KEEP_SHOTS"/
fi
e2e_finish
