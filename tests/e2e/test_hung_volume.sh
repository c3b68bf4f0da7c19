#!/usr/bin/env bash
# The real program beside a file system that never answers (hung_fs.py over
# FUSE: lookups, listings and reads sleep for ever), in a private mount
# namespace of its own:
#   - the hung drive chosen in the drive box: the chooser stays painted, Escape
#     closes it, then Close ends the program with exit code 0;
#   - the termination signal while a listing hangs ends it with exit code 0;
#   - started in a folder of it whose picture's reads hang: a click on the
#     picture, then Escape closes the chooser and Close ends the program;
#   - start-up beside a mount whose source names a path into the hung file
#     system (fsname=/dev/../MOUNTPOINT/x) shows the main window.
# A thread caught in a FUSE request that the file system never answers cannot
# be ended by any signal: the program's exit code is collected once the file
# system has gone (the test ends it), after the program itself has ended.
# Needs /dev/fuse, root, a private mount namespace with mounts in it (not in a
# plain chroot, whose "/" is no mount point) and python3-fusepy; skipped elsewhere.
set -uo pipefail
app=${1:?usage: test_hung_volume.sh PATH_TO_DUOMIRA}
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=support/e2e/lib.sh
source "$here/../../support/e2e/lib.sh"
if [ -z "${DUOMIRA_E2E_OWN_MOUNTS:-}" ]; then
    [ -c /dev/fuse ] || e2e_skip "no /dev/fuse"
    /usr/bin/python3 -c 'import fusepy' 2>/dev/null || e2e_skip "python3-fusepy is not installed"
    [ -d /mnt ] || e2e_skip "no /mnt to mount over"
    (exec 3<>/dev/fuse) 2>/dev/null || e2e_skip "/dev/fuse does not open"
    e2e_need_private_mounts
    DUOMIRA_E2E_OWN_MOUNTS=1 exec unshare -m --propagation private bash "$0" "$@"
fi

# Under the sanitizers: LeakSanitizer stops every thread at exit to scan it,
# and a thread inside a FUSE request that is never answered cannot be
# stopped, so the leak check waits for ever. Leaks are checked by the other tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

e2e_setup_with_pictures "$app"
shots=$e2e_shots

fs_pid=""
# Ends the file system first: until then a program thread in its wait keeps
# the program from being collected.
stop_fs() {
    [ -n "$fs_pid" ] || return 0
    kill -KILL "$fs_pid" 2>/dev/null
    wait "$fs_pid" 2>/dev/null
    fs_pid=""
    umount -l "$hung" 2>/dev/null
}
trap 'rc=$?; stop_fs; umount -l "$vol" 2>/dev/null; (exit $rc); e2e_cleanup' EXIT

# The start folder lies on a RAM disk whose drive row comes just before the
# hung one's ("/mnt/vol", then "/mnt/vol2"), so one Down in the drive box
# chooses it. Both lie directly under /mnt, a user's place, over which this
# namespace mounts a tmpfs of its own for their folders.
mount -t tmpfs -o size=1m tmpfs /mnt || e2e_die "cannot mount a tmpfs /mnt"
vol=/mnt/vol
hung=/mnt/vol2
mkdir -p "$vol" "$hung" || e2e_die "no folders"
mount -t tmpfs -o size=4m tmpfs "$vol" || e2e_die "cannot mount a RAM disk"
mkdir "$vol/pictures"
convert -size 40x30 xc:red "BMP3:$vol/pictures/red.bmp" || e2e_die "no picture"

mounted() { awk -v m="$hung" '$5 == m && / - fuse\.sshfs /' /proc/self/mountinfo | grep -q .; }
# start_fs FSNAME: mounts the hung file system with that source.
start_fs() {
    /usr/bin/python3 "$here/hung_fs.py" "$hung" "$1" >"$e2e_tmp/fs.log" 2>&1 &
    fs_pid=$!
    e2e_wait_until "$E2E_TIMEOUT" mounted || { cat "$e2e_tmp/fs.log" >&2; e2e_die "no FUSE mount"; }
}

leader_state() { awk '{ print $3 }' "/proc/$e2e_app_pid/stat" 2>/dev/null; }
# The program's own code has ended: its main thread has exited and its windows are gone.
main_thread_ended() { [ "$(leader_state)" = Z ] || e2e_app_ended; }

# open_chooser_in FOLDER: starts the program there and opens the chooser.
# Sets main and chooser.
open_chooser_in() {
    cd "$1" || e2e_die "no folder $1"
    e2e_start_app "$e2e_program"
    cd / || e2e_die "no /"
    e2e_wait_window "Duomira"
    main=$e2e_wid
    e2e_activate "$main"
    e2e_click "$main" 37 22 # "Load 1"
    e2e_wait_window "Choose Picture"
    chooser=$e2e_wid
    sleep 0.5
}

# open_hung_drive NAME: opens the chooser in the RAM disk's folder and chooses
# the hung drive; the screenshot and cursor before and after go by NAME.
open_hung_drive() {
    open_chooser_in "$vol/pictures"
    e2e_screenshot "$chooser" "$shots/$1-before.png"
    idle_cursor=$(/usr/bin/python3 "$here/pointer_cursor.py")
    e2e_key "$chooser" alt+v Down
    sleep 1.5 # the listing hangs
    busy_cursor=$(/usr/bin/python3 "$here/pointer_cursor.py" "$shots/$1-cursor.ppm")
}

# ends_with_zero WHAT: after the program was told to end, its main thread ends
# at once; its exit code comes once the file system is gone.
ends_with_zero() {
    e2e_wait_until 10 e2e_window_gone "$main" || e2e_fail "$1: the main window is still shown"
    if e2e_wait_until 10 main_thread_ended; then
        e2e_log "ok: $1: the program's main thread ended"
    else
        e2e_fail "$1: the program did not end (main thread $(leader_state))"
    fi
    stop_fs
    e2e_wait_exit 10
    e2e_expect_eq "$1: exit code" 0 "$e2e_exit_code"
}

chooser_gone() { [ -z "$(e2e_find_window "Choose Picture")" ]; }

# The hung drive chosen, then Escape, then Close.
start_fs "server:/export"
open_hung_drive escape
e2e_screenshot "$chooser" "$shots/escape-hanging.png"
# Painted while the listing hangs: the dialog's face and the folder label as before.
e2e_expect_eq "chooser face while the listing hangs" \
    "$(e2e_pixel "$shots/escape-before.png" 300 20)" "$(e2e_pixel "$shots/escape-hanging.png" 300 20)"
e2e_expect_eq "chooser text while the listing hangs: differing pixels in the file list" 0 \
    "$(compare -metric AE "$shots/escape-before.png[133x200+12+56]" \
        "$shots/escape-hanging.png[133x200+12+56]" null: 2>&1)"
if [ -n "$busy_cursor" ] && [ "$busy_cursor" != "$idle_cursor" ]; then
    e2e_log "ok: another cursor while the listing hangs ($idle_cursor, then $busy_cursor)"
else
    e2e_fail "the cursor did not change while the listing hung ($idle_cursor, then $busy_cursor)"
fi
e2e_key "$chooser" Escape
e2e_wait_until "$E2E_TIMEOUT" chooser_gone || e2e_fail "Escape did not close the chooser"
e2e_key "$main" alt+c # "Close"
ends_with_zero "Close while a listing hangs"

# The termination signal while the listing hangs.
start_fs "server:/export"
open_hung_drive term
kill -TERM "$e2e_app_pid"
ends_with_zero "SIGTERM while a listing hangs"

# Started in the one folder of it that answers, whose picture's reads hang.
start_fs "server:/export"
open_chooser_in "$hung/open"
e2e_click "$chooser" 50 $((56 + 2 + 8)) # slow.bmp, row 0 of the file list
sleep 1.5
e2e_screenshot "$chooser" "$shots/read-hanging.png"
e2e_expect_eq "chooser face while a picture's read hangs" "#efefef" \
    "$(e2e_pixel "$shots/read-hanging.png" 300 20)"
e2e_key "$chooser" Escape
e2e_wait_until "$E2E_TIMEOUT" chooser_gone || e2e_fail "Escape did not close the chooser while a read hung"
e2e_key "$main" alt+c
ends_with_zero "Close while a picture's read hangs"

# Start-up beside a mount whose source leads into the hung file system.
start_fs "/dev/../$hung/x"
cd "$vol/pictures" || e2e_die "no folder"
e2e_start_app "$e2e_program"
cd / || e2e_die "no /"
shown_main() { [ -n "$(e2e_find_window "Duomira")" ]; }
if e2e_wait_until "$E2E_TIMEOUT" shown_main; then
    e2e_log "ok: the main window shows beside a mount whose source leads into a hung file system"
    main=$(e2e_find_window "Duomira")
    e2e_screenshot_framed "$main" "$shots/startup.png"
    e2e_key "$main" alt+c
    ends_with_zero "Close after start-up beside the hung mount"
else
    e2e_fail "no main window beside a mount whose source leads into a hung file system"
    stop_fs
    e2e_wait_exit 5
fi

if [ -n "${E2E_KEEP_SHOTS:-}" ]; then
    mkdir -p "$E2E_KEEP_SHOTS" && cp "$shots"/*.png "$shots"/*.ppm "$E2E_KEEP_SHOTS"/
fi
e2e_finish
