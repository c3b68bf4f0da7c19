#!/usr/bin/env bash
# Assistive technology switched on while the program runs reads the number
# that the indicator shows. The program starts before the accessibility bus
# exists. After the second load the indicator's frames are drawn again, with
# "2"; "View 1" then sets "1" and keeps a frame of it, and "View 2" shows the
# kept "2" (on the Present path its line edit takes a number shown that way
# only once anything may look at it). Then the bus comes up, the toolkit's
# accessibility comes on, and a screen reader reads the indicator's text.
set -uo pipefail
app=${1:?usage: test_accessibility_later.sh PATH_TO_DUOMIRA}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=support/e2e/lib.sh
source "$here/../../support/e2e/lib.sh"
# The accessibility bus lives on a session bus of the test's own.
e2e_own_session_bus "$0" "$@"
# shellcheck source=support/e2e/blink_lib.sh
source "$here/../../support/e2e/blink_lib.sh"
# The toolkit bridges to the bus as soon as the bus is there.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
blink_start_with_pictures "$app"
main=$e2e_wid
xwininfo -children -id "$main" | grep -q '17x24+316+10' ||
    e2e_die "no window of the indicator's own: is Present there?"
blink_load "$main" 1 0 a.bmp
blink_load "$main" 2 1 b.bmp
e2e_activate "$main"
for x in 136 198; do # View 1, View 2
    e2e_click "$main" $((x + 27)) 22
    sleep 0.2
done

# Only now the accessibility bus (what starting a screen reader brings up).
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || e2e_die "no $launcher (run scripts/install-deps.sh)"
"$launcher" --launch-immediately >"$e2e_tmp/atspi.log" 2>&1 &
atspi_pid=$!
e2e_also_at_exit 'e2e_kill "$atspi_pid"'

read_indicator() {
    /usr/bin/python3 - "$E2E_TIMEOUT" <<'PY'
import sys, time
import pyatspi

def find(node, name):
    if node.getRoleName() == "text" and node.name == name:
        return node
    for child in node:
        if child is not None:
            hit = find(child, name)
            if hit is not None:
                return hit
    return None

deadline = time.time() + float(sys.argv[1])
while time.time() < deadline:
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == "b.bmp":
                edit = find(window, "Picture in front")
                if edit is not None:
                    print(edit.queryText().getText(0, -1))
                    sys.exit(0)
    time.sleep(0.2)
sys.exit(1)
PY
}
number=$(read_indicator) || e2e_die "the main window did not come onto the accessibility bus"
e2e_expect_eq "the indicator's text as a screen reader reads it" 2 "$number"

e2e_finish
