#!/usr/bin/env bash
# The same at a 20 Hz refresh: two blanks between flips 100 ms apart.
E2E_FPS=20 exec bash "$(dirname "$0")/test_present_flips.sh" "$@"
