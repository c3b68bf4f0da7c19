#!/usr/bin/env bash
# Makes docs/screenshot.png for the README: the main window with its frame, as
# the program shows it at start-up under Xvfb and openbox.
#
#   scripts/screenshot.sh [PATH_TO_DUOMIRA] [OUTPUT_PNG]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
app=${1:-$root/build/duomira}
output=${2:-$root/docs/screenshot.png}
[ -x "$app" ] || { echo "screenshot.sh: $app is missing; run scripts/build.sh first" >&2; exit 1; }

# shellcheck source=support/e2e/lib.sh
source "$root/support/e2e/lib.sh"
set +e
e2e_setup
e2e_start_app "$app"
e2e_wait_window "Duomira"
e2e_activate "$e2e_wid"

# Painted and settled: two shots in a row that are the same.
shot="$e2e_tmp/shot.png"
previous=""
for _ in $(seq 1 40); do
    sleep 0.1
    e2e_screenshot_framed "$e2e_wid" "$shot" || e2e_die "screenshot failed"
    current=$(convert "$shot" rgb:- | cksum)
    [ "$current" = "$previous" ] && break
    previous=$current
done

mkdir -p "$(dirname "$output")"
# No time stamps in the file, so that an unchanged window gives an unchanged PNG.
convert "$shot" -strip -define png:exclude-chunks=date,time "PNG24:$output"
e2e_log "wrote $output ($(identify -format '%wx%h' "$output"))"
