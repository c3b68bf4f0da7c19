#!/usr/bin/env bash
# The blink test with frames drawn by the toolkit, as on an X server without
# the Present extension (Xvfb cannot turn it off, so the program is told to
# leave it alone): no window of the display area's own, the same pixels.
export DUOMIRA_NO_PRESENT=1
exec bash "$(dirname "$0")/test_blink.sh" "$@"
