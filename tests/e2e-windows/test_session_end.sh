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
[ -n "${WINEPREFIX:-}" ] || e2e_die "run from scripts/test-windows.sh (no WINEPREFIX)"
unset WINEPATH
E2E_TIMEOUT=${E2E_TIMEOUT:-40}

e2e_setup
unset QT_QPA_PLATFORM
"$WINESERVER" -k 2>/dev/null
"$WINESERVER" -w 2>/dev/null
mkdir -p "$e2e_tmp/unpacked"
unzip -q "$zip" -d "$e2e_tmp/unpacked" || e2e_die "cannot unpack $zip"
program=$(echo "$e2e_tmp"/unpacked/duomira-*/duomira.exe)
cd "$e2e_tmp" || exit 1
e2e_start_app "$WINE" "$program"
e2e_wait_window "Duomira"
"$WINE" wineboot --end-session >"$e2e_tmp/wineboot.log" 2>&1
e2e_wait_exit 20
e2e_expect_eq "exit code after the end of the session" 0 "$e2e_exit_code"
e2e_finish
