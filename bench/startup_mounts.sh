#!/usr/bin/env bash
# Start-up time with a large mount table: duomira's first paint with 30,000
# more mounts (tmpfs, each a RAM-disk row of the drive box) against its first
# paint with none more, each in a mount namespace of its own (as root), the
# two alternating under Xvfb with openbox. Prints both medians and the median
# ratio (goal: at most 1.5).
#
#   bench/startup_mounts.sh [BUILD_DIR] [ROUNDS] [MOUNTS]   (defaults: build, 9, 30000)
#
# The first paint is reported by bench/first_paint_probe.cpp, as in startup.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-9}
mounts=${3:-30000}
duomira=$build/duomira
probe=$build/bench/libfirst_paint_probe.so
for f in "$duomira" "$probe"; do
    [ -e "$f" ] || { echo "startup_mounts.sh: $f is missing; build first" >&2; exit 1; }
done
for tool in unshare nsenter; do
    command -v "$tool" >/dev/null || { echo "startup_mounts.sh: needs $tool" >&2; exit 1; }
done
[ "$(id -u)" -eq 0 ] || { echo "startup_mounts.sh: mounting needs root" >&2; exit 1; }

# shellcheck source=support/e2e/lib.sh
source "$root/support/e2e/lib.sh"
e2e_setup

PYTHONPATH="$root/bench" python3 - "$rounds" "$mounts" "$probe" "$e2e_tmp" "$duomira" <<'EOF'
import os, statistics, subprocess, sys, time
import first_paint

rounds, mounts, probe, tmp, duomira = (int(sys.argv[1]), int(sys.argv[2]), sys.argv[3],
                                       sys.argv[4], sys.argv[5])
stamp = os.path.join(tmp, "first_paint")
empty = os.path.join(tmp, "empty")
os.mkdir(empty)

# A process that holds a private mount namespace with `count` tmpfs mounts
# below `base` for as long as its input stays open.
HOLDER = r"""
import ctypes, os, sys
libc = ctypes.CDLL(None, use_errno=True)
count, base = int(sys.argv[1]), sys.argv[2]
for i in range(count):
    d = os.path.join(base, str(i))
    os.makedirs(d)
    if libc.mount(b"none", d.encode(), b"tmpfs", 0, b"size=4k") != 0:
        sys.exit(f"mount {i}: {os.strerror(ctypes.get_errno())}")
print("ready", flush=True)
sys.stdin.read()
"""

def holder(count, name):
    base = os.path.join(tmp, name)
    proc = subprocess.Popen(["unshare", "-m", "--propagation", "private", sys.executable, "-c",
                             HOLDER, str(count), base], stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, text=True)
    if proc.stdout.readline().strip() != "ready":
        sys.exit(f"no namespace with {count} mounts")
    return proc

namespaces = {"none": holder(0, "none"), "many": holder(mounts, "many")}

def lines_of_mount_table(name):
    out = subprocess.run(["nsenter", f"--mount=/proc/{namespaces[name].pid}/ns/mnt", "cat",
                          "/proc/self/mountinfo"], capture_output=True, text=True, check=True)
    return out.stdout.count("\n")

def start_to_first_paint_ms(name):
    command = ["nsenter", f"--mount=/proc/{namespaces[name].pid}/ns/mnt", duomira]
    return first_paint.start_to_first_paint_ms(command, probe, stamp, empty, timeout=120)

try:
    sizes = {name: lines_of_mount_table(name) for name in namespaces}
    for name in namespaces:  # one unmeasured start each fills the caches
        start_to_first_paint_ms(name)
    times = {name: [] for name in namespaces}
    ratios = []
    for i in range(rounds):
        order = ["none", "many"] if i % 2 == 0 else ["many", "none"]
        this_round = {name: start_to_first_paint_ms(name) for name in order}
        for name, ms in this_round.items():
            times[name].append(ms)
        ratios.append(this_round["many"] / this_round["none"])
    for name, values in times.items():
        print(f"mount table of {sizes[name]:6} lines: median {statistics.median(values):8.1f} ms "
              f"(min {min(values):.1f}, max {max(values):.1f}, {rounds} rounds)")
    print(f"start-up with {mounts:,} mounts / with none: median "
          f"{statistics.median(ratios):.2f} (goal <= 1.5)")
finally:
    for proc in namespaces.values():
        proc.stdin.close()
        proc.wait()
EOF
