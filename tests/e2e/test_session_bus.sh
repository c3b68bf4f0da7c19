#!/usr/bin/env bash
# Started with no session bus address and a PATH whose empty or relative entry
# names the start folder, where a "dbus-launch" lies that leaves a mark when it
# runs: the program never runs it, and still shows its main window. With the
# user's bus in the runtime folder, the program joins that bus.
set -uo pipefail
app=${1:?usage: test_session_bus.sh PATH_TO_DUOMIRA}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=support/e2e/lib.sh
source "$here/../../support/e2e/lib.sh"
for tool in dbus-daemon dbus-send; do
    command -v "$tool" >/dev/null || e2e_die "missing tool: $tool (run scripts/install-deps.sh)"
done
e2e_setup_with_pictures "$app"
bus_pid=""
e2e_also_at_exit 'e2e_kill "$bus_pid"'

start=$e2e_pics
marker=$e2e_tmp/dbus-launch-ran
mkdir -p "$start/bin"
for launcher in "$start/dbus-launch" "$start/bin/dbus-launch"; do
    printf '#!/bin/sh\necho "$0 $*" >>%q\nexit 1\n' "$marker" >"$launcher"
    chmod +x "$launcher"
done
system_path=/usr/bin:/bin

# start_with PATH: the program started in the start folder with that PATH and
# no session bus address; waits for its main window.
start_with() {
    cd "$start" || e2e_die "no folder $start"
    e2e_start_app env -u DBUS_SESSION_BUS_ADDRESS PATH="$1" "$e2e_program"
    cd / || e2e_die "no /"
    e2e_wait_window "Duomira"
    # The desktop's settings and the accessibility bridge ask for the bus as
    # the windows come up; give them the time to.
    sleep 1
}

# The user's bus is looked up in the runtime folder: none there yet.
[ ! -e "$XDG_RUNTIME_DIR/bus" ] || e2e_die "a bus in the test's own runtime folder"
while read -r path; do
    found=$(cd "$start" && PATH=$path command -v dbus-launch)
    case $found in
    /*) e2e_die "PATH $path: the marker is not what a lookup in the start folder finds ($found)" ;;
    esac
    rm -f "$marker"
    start_with "$path"
    e2e_expect_eq "PATH $path: client size of the main window" "834x683" \
        "$(e2e_client_geometry "$e2e_wid" | awk '{ print $3 "x" $4 }')"
    [ ! -e "$marker" ] || e2e_fail "PATH $path: the start folder's dbus-launch ran: $(cat "$marker")"
    e2e_kill "$e2e_app_pid"
done <<PATHS
:$system_path
$system_path:
$system_path:.
bin:$system_path
PATHS

# The user's bus in the runtime folder: the program is one of its connections.
address=unix:path=$XDG_RUNTIME_DIR/bus
dbus-daemon --session --nofork --address="$address" >"$e2e_tmp/bus.log" 2>&1 &
bus_pid=$!
e2e_wait_until "$E2E_TIMEOUT" test -S "$XDG_RUNTIME_DIR/bus" ||
    { cat "$e2e_tmp/bus.log" >&2; e2e_die "the user's bus did not start"; }
bus_call() { dbus-send --bus="$address" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "$@"; }
# The process ids of the bus's connections.
connected_pids() {
    local name
    bus_call org.freedesktop.DBus.ListNames | grep -o '":[0-9.]*"' | tr -d '"' |
        while read -r name; do
            bus_call org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null |
                awk '/uint32/ { print $2 }'
        done
}
app_connected() { [[ " $(connected_pids | tr '\n' ' ') " == *" $e2e_app_pid "* ]]; }
rm -f "$marker"
start_with ":$system_path"
if e2e_wait_until "$E2E_TIMEOUT" app_connected; then
    e2e_log "ok: the program joined the user's bus"
else
    e2e_fail "the program is not among the user's bus's connections ($(connected_pids | tr '\n' ' '))"
fi
[ ! -e "$marker" ] || e2e_fail "with the user's bus: the start folder's dbus-launch ran: $(cat "$marker")"
e2e_finish
