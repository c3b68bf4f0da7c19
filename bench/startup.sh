#!/usr/bin/env bash
# Start-up time: from process start to the main window's first paint, duomira
# against the same widgets built in code, as they show before a picture is
# loaded (bench/same_widgets_window.cpp; goal: at most 1.05) and against a
# minimal Qt Widgets program that shows an empty window of the same size (goal:
# at most 1.3), measured in one run under Xvfb with openbox, in turn.
# Prints each program's median and the median ratios.
# Then duomira started in a folder of 100,000 picture files against duomira
# started in an empty folder (the chooser reads its start-up folder on the
# worker thread, once the main window is up); against the empty start-up plus a
# bare read of the big folder (bench/bare_folder_read) as well, both as ratios.
#
#   bench/startup.sh [BUILD_DIR] [ROUNDS]     (defaults: build, 15)
#
# The first paint is reported by bench/first_paint_probe.cpp, preloaded into
# both programs alike, which ends each program once it has painted.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-15}
duomira=$build/duomira
baseline=$build/bench/minimal_window
same=$build/bench/same_widgets_window
probe=$build/bench/libfirst_paint_probe.so
bare=$build/bench/bare_folder_read
for f in "$duomira" "$baseline" "$same" "$probe" "$bare"; do
    [ -e "$f" ] || { echo "startup.sh: $f is missing; build first" >&2; exit 1; }
done

# shellcheck source=support/e2e/lib.sh
source "$root/support/e2e/lib.sh"
e2e_setup
# The same session bus for every program: none, as duomira takes it where the
# runtime folder holds no bus. Without an address the baselines would have
# libdbus look for dbus-launch along PATH, which duomira never does.
export DBUS_SESSION_BUS_ADDRESS=disabled:

PYTHONPATH="$root/bench" python3 - "$rounds" "$probe" "$e2e_tmp" "$duomira" "$baseline" "$bare" \
  "$same" <<'EOF'
import os, statistics, subprocess, sys, time
import first_paint

rounds, probe, tmp = int(sys.argv[1]), sys.argv[2], sys.argv[3]
programs = {"duomira": sys.argv[4], "same": sys.argv[7], "minimal": sys.argv[5]}
bare = sys.argv[6]
stamp = os.path.join(tmp, "first_paint")
empty = os.path.join(tmp, "empty")
big = os.path.join(tmp, "big")
os.mkdir(empty)
os.mkdir(big)
for i in range(100000):
    ext = (".bmp", ".JPG", ".jpg", ".Bmp")[i % 4]
    os.close(os.open(os.path.join(big, f"frame_{(i * 7919) % 100000:06d}{ext}"),
                     os.O_WRONLY | os.O_CREAT, 0o600))

def start_to_first_paint_ms(path, cwd=empty):
    return first_paint.start_to_first_paint_ms([path], probe, stamp, cwd)

# One unmeasured start each fills the caches.
for path in programs.values():
    start_to_first_paint_ms(path)

times = {name: [] for name in programs}
ratios = {"same": [], "minimal": []}
names = list(programs)
for i in range(rounds):
    order = names[i % len(names):] + names[:i % len(names)]
    this_round = {name: start_to_first_paint_ms(programs[name]) for name in order}
    for name, ms in this_round.items():
        times[name].append(ms)
    for base in ratios:
        ratios[base].append(this_round["duomira"] / this_round[base])

for name, values in times.items():
    print(f"{name:8} median {statistics.median(values):7.1f} ms "
          f"(min {min(values):.1f}, max {max(values):.1f}, {rounds} rounds)")
print(f"start-up ratio duomira / same widgets in code: median "
      f"{statistics.median(ratios['same']):.3f} (goal <= 1.05)")
print(f"start-up ratio duomira / minimal: median {statistics.median(ratios['minimal']):.2f} "
      f"(goal <= 1.3)")

# Start-up in the big folder against start-up in an empty one, alternating.
start_to_first_paint_ms(programs["duomira"], big)
folder_times = {"empty": [], "big": []}
for i in range(rounds):
    order = ["empty", "big"] if i % 2 == 0 else ["big", "empty"]
    for name in order:
        folder_times[name].append(
            start_to_first_paint_ms(programs["duomira"], empty if name == "empty" else big))
bare_ms, bare_entries = subprocess.run([bare, big, str(rounds)], capture_output=True,
                                       text=True, check=True).stdout.split()
bare_ms = float(bare_ms)
empty_ms = statistics.median(folder_times["empty"])
big_ms = statistics.median(folder_times["big"])
for name, values in folder_times.items():
    print(f"duomira in {name:5} folder median {statistics.median(values):7.1f} ms "
          f"(min {min(values):.1f}, max {max(values):.1f}, {rounds} rounds)")
print(f"bare read of the big folder ({bare_entries} entries): median {bare_ms:.1f} ms")
print(f"start-up in 100,000 files / in an empty folder: {big_ms / empty_ms:.2f}")
print(f"start-up in 100,000 files / (empty start-up + bare read): "
      f"{big_ms / (empty_ms + bare_ms):.2f}")
EOF
