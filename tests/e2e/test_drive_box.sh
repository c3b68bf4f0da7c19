#!/usr/bin/env bash
# The drive box of the real program, read over AT-SPI as a screen reader reads
# it, in a private mount namespace with the mounts of a desktop beside a
# sandbox's and a chroot's plumbing:
#   - started in a folder on a tmpfs /tmp, the box shows "/" (the folder's
#     nearest listed volume), and no row for /tmp;
#   - a RAM disk under /media/<user> and one directly under /mnt are rows, in
#     the order of their paths;
#   - a bind mount of a subfolder directly under /mnt, a bind mount of the X
#     socket folder deep below /mnt, a read-only tmpfs deep below /mnt, a mount
#     in a dot folder and the tmpfs mounts over /media and /mnt are not;
#   - no row lies in a system path.
# The list dropped down is kept as a screenshot (E2E_KEEP_SHOTS).
# Needs root, unshare and a private mount namespace (in a chroot whose "/" is
# not a mount point there is none), /media and /mnt; skipped elsewhere.
set -uo pipefail
app=${1:?usage: test_drive_box.sh PATH_TO_DUOMIRA}
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=support/e2e/lib.sh
source "$here/../../support/e2e/lib.sh"
if [ -z "${DUOMIRA_E2E_OWN_MOUNTS:-}" ]; then
    for folder in /media /mnt; do
        [ -d "$folder" ] || e2e_skip "no $folder to mount over"
    done
    e2e_need_private_mounts
    command -v dbus-run-session >/dev/null || { echo "missing dbus-run-session" >&2; exit 1; }
    DUOMIRA_E2E_OWN_MOUNTS=1 exec unshare -m --propagation private bash "$0" "$@"
fi
if [ -z "${DUOMIRA_E2E_SESSION_BUS:-}" ]; then
    # Before anything starts: the whole test, its session bus and X server
    # included, lives on a tmpfs /tmp, and /media and /mnt are tmpfs mounts of
    # its own, so that no folder is made outside it.
    for mount_point in /tmp /media /mnt; do
        mount -t tmpfs -o size=64m tmpfs "$mount_point" ||
            { echo "FATAL: cannot mount a tmpfs $mount_point" >&2; exit 1; }
    done
    export TMPDIR=/tmp
    # The accessibility bus lives on a session bus of the test's own.
    e2e_own_session_bus "$0" "$@"
fi

e2e_setup_with_pictures "$app"
e2e_start_atspi
shots=$e2e_shots

user=$(id -un 2>/dev/null) || user=someone # /media/NAME is a user place whatever NAME
# mount_at FOLDER MOUNT-ARGS...: makes FOLDER and mounts there.
mount_at() {
    local folder=$1
    shift
    mkdir -p "$folder" || e2e_die "cannot make $folder"
    mount "$@" "$folder" || e2e_die "cannot mount at $folder"
}
mount_at "/media/$user/STICK" -t tmpfs -o size=1m tmpfs
mount_at "/media/$user/.cache/box" -t tmpfs -o size=1m tmpfs
mount_at /mnt/data -t tmpfs -o size=1m tmpfs
mount_at /mnt/pictures --bind "$e2e_pics"
mount_at /mnt/sandbox/tmp/.X11-unix --bind /tmp/.X11-unix
mount_at /mnt/sandbox/run/ro -t tmpfs -o ro,size=4k tmpfs
e2e_log "the mount table, beside the system's:"
grep -E ' (/tmp|/media|/mnt)[ /]' /proc/self/mountinfo | sed 's/^/    /' >&2

e2e_start_in_pictures
main=$e2e_wid
e2e_activate "$main"
e2e_click "$main" 37 22 # "Load 1"
e2e_wait_window "Choose Picture"
chooser=$e2e_wid

# The rows arrive in the background: read until the box has more than one.
rows=""
for _ in $(seq 1 50); do
    tree=$(/usr/bin/python3 "$here/atspi_tree.py" "Choose Picture" "$E2E_TIMEOUT") ||
        e2e_die "no chooser over AT-SPI"
    # The box's list follows its combo box line.
    rows=$(awk -F'|' '/^combo box\|/ { box = 1; next }
                      box && $1 == "list" { next }
                      box && $1 == "list item" { print $2; next }
                      { box = 0 }' <<<"$tree")
    [ "$(grep -c '' <<<"$rows")" -gt 1 ] && break
    sleep 0.2
done
e2e_log "drive rows:"$'\n'"$rows"
current=$(sed -n 's/^combo box|\([^|]*\).*/\1/p' <<<"$tree")

case "$current" in
"/ ["*"]") e2e_log "ok: the start folder on a tmpfs /tmp shows the root's row ($current)" ;;
*) e2e_fail "the start folder on a tmpfs /tmp shows '$current', not the root's row" ;;
esac
e2e_expect_eq "the first row" "$(head -n 1 <<<"$rows")" "$current"
e2e_expect_eq "the user's and the place's RAM disks, in order" \
    "/media/$user/STICK []|/mnt/data []" \
    "$(grep -E '^/(media|mnt)/' <<<"$rows" | paste -sd '|')"
for hidden in /tmp /mnt/pictures /mnt/sandbox "/media/$user/.cache" "/media " "/mnt "; do
    if grep -q -- "^$hidden" <<<"$rows"; then
        e2e_fail "a row for $hidden: $(grep -- "^$hidden" <<<"$rows" | paste -sd '|')"
    else
        e2e_log "ok: no row for $hidden"
    fi
done
system=$(grep -E '^/(proc|sys|dev|boot|var|snap|tmp)( |/)|^/run( |/)' <<<"$rows" |
    grep -v '^/run/media/')
e2e_expect_eq "rows in system paths" "" "$system"

# The list dropped down, as the user sees it.
e2e_key "$chooser" alt+v alt+Down
sleep 0.5
read -r x y w h < <(e2e_client_geometry "$chooser")
import -window root -crop "$((w + 40))x$((h + 200))+$((x - 20))+$((y - 20))" +repage \
    "PNG24:$shots/dropped-down.png" || e2e_fail "no screenshot of the dropped-down list"
e2e_key "$chooser" Escape Escape

if [ -n "${E2E_KEEP_SHOTS:-}" ]; then
    mkdir -p "$E2E_KEEP_SHOTS" && cp "$shots"/*.png "$E2E_KEEP_SHOTS"/
fi
e2e_finish
