#!/usr/bin/env bash
# Flip time on the toolkit's path (no Present; bench/present_flip_bench.sh
# measures the presented one): from a blink tick to the new picture's pixels
# reaching the X server,
# for a pair of 8000 x 6000 (48 MP) JPEG pictures against a pair of 1152 x 864
# (1 MP) ones, in one run under Xvfb with openbox. Both pairs are larger than
# the display area, so the ratio should stay near 1.
#
#   bench/flip_bench.sh        (build folder: $BUILD_DIR, default build;
#                               seconds of blinking per session: $FLIP_SECONDS, default 4)
#
# The real program loads each pair through its chooser with real clicks, blinks
# every 100 ms, and is measured from outside:
# - the tick: bench/flip_tick_probe.cpp, preloaded, stamps each tick of the
#   blink timer (CLOCK_MONOTONIC) as the message loop hands it to the timer;
# - the pixels: bench/flip_watch.cpp, subscribed to the program's window
#   through the Damage extension with raw rectangles, stamps each area the
#   server reports drawn (CLOCK_MONOTONIC, when the watcher takes the event
#   off its connection: the server's own stamps are whole milliseconds, too
#   coarse for a flip of about 2 ms).
# A flip's time is from its tick to the last area drawn in the display area
# before the next tick. Sessions alternate 1, 48, 48, 1, 1, 48, 48, 1 MP, so
# that a drift in the machine's load weighs on both pairs alike. Prints each
# pair's median, the ratio of the medians, and whether any flip drew a pixel
# twice.
# Not under `set -e`: the harness's waits poll commands that fail until they succeed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 1
build_dir=${BUILD_DIR:-build}
seconds=${FLIP_SECONDS:-4}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    -DDUOMIRA_BENCH=ON >/dev/null || exit 1
cmake --build "$build_dir" --target duomira flip_watch flip_tick_probe write_jpeg >/dev/null || {
    echo "flip_bench.sh: build failed (flip_watch needs libxcb-damage0-dev: scripts/install-deps.sh)" >&2
    exit 1
}
build=$(cd "$build_dir" && pwd)
# The path a server without the Present extension takes.
export DUOMIRA_NO_PRESENT=1

# shellcheck source=support/e2e/lib.sh
source "$root/support/e2e/lib.sh"
# shellcheck source=support/e2e/blink_lib.sh
source "$root/support/e2e/blink_lib.sh"
e2e_setup_with_pictures "$build/duomira"

blink_make_flip_pairs "$build/support/write_jpeg"

# flip_session PAIR ROUND: the program started in the pair's folder, both
# pictures loaded, the rate set to 1 tenth, then blinking for $seconds under
# the watch. Leaves PAIR.ROUND.ticks and PAIR.ROUND.drawn in the test folder.
flip_session() {
    local pair=$1 round=$2 main watcher feed
    local ticks=$e2e_tmp/$pair.$round.ticks drawn=$e2e_tmp/$pair.$round.drawn
    e2e_pics=$e2e_tmp/$pair
    export LD_PRELOAD=$build/bench/libflip_tick_probe.so FLIP_TICK_FILE=$ticks
    e2e_start_in_pictures
    unset LD_PRELOAD FLIP_TICK_FILE
    main=$e2e_wid
    blink_load "$main" 1 0 a.jpg
    blink_load "$main" 2 1 b.jpg
    e2e_click "$main" $((504 + 53)) 22         # "Set Blink Rate"
    e2e_click "$main" $((577 + 16)) $((158 + 12)) # into its entry
    e2e_key "$main" ctrl+a 1 Return

    # The watcher records until its input closes.
    feed=$e2e_tmp/watch.in
    rm -f "$feed"
    mkfifo "$feed" || e2e_die "no fifo for the watcher"
    "$build/bench/flip_watch" "$main" "$drawn" <"$feed" >"$e2e_tmp/watch.out" &
    watcher=$!
    exec {to_watcher}>"$feed"
    e2e_wait_until "$E2E_TIMEOUT" grep -q ready "$e2e_tmp/watch.out" ||
        e2e_die "the Damage watcher did not start"

    e2e_activate "$main"
    e2e_click "$main" $((347 + 35)) 22 # " Blink On"
    blink_wait_title "$main" "Comparing a.jpg & b.jpg"
    [ "$e2e_failures" -eq 0 ] || e2e_die "blinking did not start"
    sleep "$seconds"
    exec {to_watcher}>&-
    wait "$watcher" || e2e_die "the Damage watcher failed"
    e2e_kill "$e2e_app_pid"
    e2e_app_pid=""
}

rounds=(1mp 48mp 48mp 1mp 1mp 48mp 48mp 1mp)
for i in "${!rounds[@]}"; do
    flip_session "${rounds[$i]}" "$i"
done

python3 - "$e2e_tmp" "${rounds[@]}" <<'EOF'
import statistics, sys

tmp, rounds = sys.argv[1], sys.argv[2:]
# The display area's viewport in the client area, scroll bars included.
VIEW = (10, 58, 813, 613)

def intersects(r, s):
    return r[0] < s[0] + s[2] and s[0] < r[0] + r[2] and r[1] < s[1] + s[3] and s[1] < r[1] + r[3]

def union_area(rects):
    xs = sorted({v for r in rects for v in (r[0], r[0] + r[2])})
    ys = sorted({v for r in rects for v in (r[1], r[1] + r[3])})
    area = 0
    for x0, x1 in zip(xs, xs[1:]):
        for y0, y1 in zip(ys, ys[1:]):
            if any(r[0] <= x0 and x1 <= r[0] + r[2] and r[1] <= y0 and y1 <= r[1] + r[3]
                   for r in rects):
                area += (x1 - x0) * (y1 - y0)
    return area

results = {}
for i, pair in enumerate(rounds):
    with open(f"{tmp}/{pair}.{i}.ticks") as f:
        ticks = [int(line) for line in f if line.endswith("\n")]
    with open(f"{tmp}/{pair}.{i}.drawn") as f:
        drawn = [tuple(int(v) for v in line.split()) for line in f]
    r = results.setdefault(pair, {"ms": [], "parts": [], "twice": 0, "missed": 0, "areas": {},
                                  "sessions": []})
    first = len(r["ms"])
    # A flip: what was drawn after a tick and before the next one; the last tick
    # has no end and is left out.
    for tick, next_tick in zip(ticks, ticks[1:]):
        flip = [d for d in drawn if tick <= d[0] < next_tick]
        rects = [d[1:5] for d in flip]
        picture = [d for d in flip if intersects(d[1:5], VIEW)]
        if not picture:
            r["missed"] += 1
            continue
        r["ms"].append((picture[-1][0] - tick) / 1e6)
        r["parts"].append(len(picture))
        if sum(w * h for _, _, w, h in rects) != union_area(rects):
            r["twice"] += 1
        # What the flip drew of the display area: its bounds, and whether the
        # parts fill them.
        x0 = min(d[1] for d in picture); y0 = min(d[2] for d in picture)
        x1 = max(d[1] + d[3] for d in picture); y1 = max(d[2] + d[4] for d in picture)
        whole = union_area([d[1:5] for d in picture]) == (x1 - x0) * (y1 - y0)
        key = f"{x1 - x0} x {y1 - y0} at {x0},{y0}" + ("" if whole else " with gaps")
        r["areas"][key] = r["areas"].get(key, 0) + 1
    r["sessions"].append(f"{statistics.median(r['ms'][first:]):.3f}")

for pair, r in results.items():
    ms = r["ms"]
    areas = ", ".join(f"{key} in {n}" for key, n in r["areas"].items())
    print(f"{pair:4} flip time median {statistics.median(ms):.3f} ms (min {min(ms):.3f}, "
          f"max {max(ms):.3f}) over {len(ms)} flips; per session {', '.join(r['sessions'])} ms; "
          f"{r['missed']} flips drew nothing in the display area")
    print(f"     drawn in the display area: {areas}; drawing requests there per flip: "
          f"median {statistics.median(r['parts']):g}, max {max(r['parts'])}; "
          f"flips that drew a pixel twice: {r['twice']}")
ratio = statistics.median(results["48mp"]["ms"]) / statistics.median(results["1mp"]["ms"])
print(f"flip time ratio 48 MP / 1 MP: {ratio:.2f} (of the medians)")
EOF
e2e_finish
