#!/usr/bin/env bash
# The end of a Windows session: Wine's "wineboot --end-session" sends every
# top-level window the system's end-session messages; the program ends at
# once, without a question, with exit code 0.
set -uo pipefail
zip=${1:?usage: test_session_end.sh PATH_TO_ZIP}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=support/e2e/lib.sh
source "$here/../../support/e2e/lib.sh"
# shellcheck source=support/e2e/wine_lib.sh
source "$here/../../support/e2e/wine_lib.sh"

wine_e2e_setup
wine_unpack "$zip"
cd "$e2e_tmp" || exit 1
e2e_start_app "$WINE" "$program"
e2e_wait_window "Duomira"
"$WINE" wineboot --end-session >"$e2e_tmp/wineboot.log" 2>&1
e2e_wait_exit 20
e2e_expect_eq "exit code after the end of the session" 0 "$e2e_exit_code"
e2e_finish
