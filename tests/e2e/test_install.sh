#!/usr/bin/env bash
# `cmake --install` of the build that holds the program puts the binary, the
# desktop entry, the metainfo, the icons at every size, the manual page and the
# copyright file under the prefix, and the entry launches the program with no
# arguments.
set -uo pipefail
app=${1:?usage: test_install.sh PATH_TO_DUOMIRA}
build=$(dirname "$app")
# shellcheck source=support/e2e/lib.sh
source "$(dirname "$0")/../../support/e2e/lib.sh"
# shellcheck source=tests/e2e/installed_files.sh
source "$(dirname "$0")/installed_files.sh"
[ -x "$app" ] || e2e_die "no program at $app"

prefix=$(mktemp -d "${TMPDIR:-/tmp}/duomira-install.XXXXXX") || exit 1
trap 'rm -rf "$prefix"' EXIT

if ! log=$(cmake --install "$build" --prefix "$prefix" 2>&1); then
    printf '%s\n' "$log" >&2
    e2e_die "cmake --install $build failed"
fi

check_installed_tree "$prefix"
[ "$e2e_failures" -eq 0 ] || e2e_finish

# The installed copy runs on its own: without a display it gives its hint.
hint=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$prefix/bin/duomira" 2>&1)
[[ "$hint" == *xvfb-run* ]] || e2e_fail "installed binary, no display: saw '$hint'"

e2e_finish
