#!/usr/bin/env bash
# A large mount table against none: duomira's start-up (to its first paint)
# and its first chooser opening (the press of "Load 1", half a second after
# the first paint, to the chooser's first paint) with 30,000 more mounts
# (tmpfs below a temporary folder, hidden as a sandbox's are) against the same
# with none more, each in a mount namespace of its own (as root), the two
# alternating under Xvfb with openbox. Prints the medians and the median
# ratios (goals: at most 1.5 for start-up, 1.2 for the first opening).
#
#   bench/startup_mounts.sh [BUILD_DIR] [ROUNDS] [MOUNTS]   (defaults: build, 9, 30000)
#
# The first paint is reported by bench/first_paint_probe.cpp, as in startup.sh,
# the first opening by bench/first_open_probe.cpp.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-9}
mounts=${3:-30000}
duomira=$build/duomira
probe=$build/bench/libfirst_paint_probe.so
open_probe=$build/bench/libfirst_open_probe.so
for f in "$duomira" "$probe" "$open_probe"; do
    [ -e "$f" ] || { echo "startup_mounts.sh: $f is missing; build first" >&2; exit 1; }
done
for tool in unshare nsenter; do
    command -v "$tool" >/dev/null || { echo "startup_mounts.sh: needs $tool" >&2; exit 1; }
done
[ "$(id -u)" -eq 0 ] || { echo "startup_mounts.sh: mounting needs root" >&2; exit 1; }

# shellcheck source=support/e2e/lib.sh
source "$root/support/e2e/lib.sh"
e2e_setup

PYTHONPATH="$root/bench" python3 - "$rounds" "$mounts" "$probe" "$e2e_tmp" "$duomira" \
    "$open_probe" <<'EOF'
import os, statistics, subprocess, sys, time
import first_paint

rounds, mounts, probe, tmp, duomira, open_probe = (int(sys.argv[1]), int(sys.argv[2]),
                                                   sys.argv[3], sys.argv[4], sys.argv[5],
                                                   sys.argv[6])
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

def first_open_ms(name):
    """Milliseconds from the press of "Load 1" to the chooser's first paint."""
    if os.path.exists(stamp):
        os.remove(stamp)
    command = ["nsenter", f"--mount=/proc/{namespaces[name].pid}/ns/mnt", duomira]
    env = dict(os.environ, LD_PRELOAD=open_probe, FIRST_OPEN_FILE=stamp)
    proc = subprocess.run(command, env=env, cwd=empty, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, timeout=120)
    if proc.returncode != 0 or not os.path.exists(stamp):
        sys.exit(f"no first opening reported (exit code {proc.returncode})\n"
                 + proc.stderr.decode(errors="replace"))
    with open(stamp) as f:
        return int(f.read()) / 1e6

def measure(what, goal, run):
    for name in namespaces:  # one unmeasured run each fills the caches
        run(name)
    times = {name: [] for name in namespaces}
    ratios = []
    for i in range(rounds):
        order = ["none", "many"] if i % 2 == 0 else ["many", "none"]
        this_round = {name: run(name) for name in order}
        for name, ms in this_round.items():
            times[name].append(ms)
        ratios.append(this_round["many"] / this_round["none"])
    for name, values in times.items():
        print(f"{what}, mount table of {sizes[name]:6} lines: median "
              f"{statistics.median(values):8.1f} ms (min {min(values):.1f}, "
              f"max {max(values):.1f}, {rounds} rounds)")
    print(f"{what} with {mounts:,} mounts / with none: median "
          f"{statistics.median(ratios):.2f} (goal <= {goal})")

try:
    sizes = {name: lines_of_mount_table(name) for name in namespaces}
    measure("start-up", "1.5", start_to_first_paint_ms)
    measure("first chooser opening", "1.2", first_open_ms)
finally:
    for proc in namespaces.values():
        proc.stdin.close()
        proc.wait()
EOF
