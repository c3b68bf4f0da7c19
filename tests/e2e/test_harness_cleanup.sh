#!/usr/bin/env bash
# The harness's own clean-up, as the benchmarks use it: a script under
# `set -euo pipefail` sources lib.sh, starts the X server and the window
# manager, perhaps loses the window manager first, and exits. Its exit status
# must be its own, and nothing it started may outlive it.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=support/e2e/lib.sh
source "$here/../../support/e2e/lib.sh"
e2e_require_tools
work=$(mktemp -d "${TMPDIR:-/tmp}/duomira-cleanup.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

# The script under test: writes the X server's and openbox's process ids, then
# does what it is told (gone: openbox is killed and has ended before the exit).
cat >"$work/child.sh" <<'CHILD'
set -euo pipefail
source "$1"
e2e_setup
echo "$e2e_xvfb_pid $e2e_wm_pid" >"$2"
if [ "$3" = gone ]; then
    kill -KILL "$e2e_wm_pid"
    while kill -0 "$e2e_wm_pid" 2>/dev/null; do sleep 0.05; done
fi
exit "$4"
CHILD

# shellcheck disable=SC2317 # called through e2e_wait_until
alive() { kill -0 "$1" 2>/dev/null && ! grep -q "^State:.*Z" "/proc/$1/status" 2>/dev/null; }
# shellcheck disable=SC2317
gone() { ! alive "$1"; }

# openbox at the exit, exit status of the script
for case in "running 0" "running 3" "gone 0" "gone 3"; do
    read -r wm code <<<"$case"
    pids=$work/pids
    rm -f "$pids"
    timeout 60 bash "$work/child.sh" "$here/../../support/e2e/lib.sh" "$pids" "$wm" "$code" 2>"$work/child.log"
    e2e_expect_eq "exit status with openbox $wm, exit $code" "$code" "$?"
    if [ ! -s "$pids" ]; then
        e2e_fail "openbox $wm, exit $code: the script did not start the X server"
        sed 's/^/    /' "$work/child.log" >&2
        continue
    fi
    read -r xvfb openbox <"$pids"
    left=()
    for pid in "$xvfb" "$openbox"; do
        # The clean-up has returned: give a dying process a moment to be gone.
        e2e_wait_until 2 gone "$pid" || left+=("$(ps -o pid=,comm= -p "$pid")")
    done
    e2e_expect_eq "processes left with openbox $wm, exit $code" "" "${left[*]}"
    for pid in "$xvfb" "$openbox"; do kill -KILL "$pid" 2>/dev/null; done
done

e2e_finish
