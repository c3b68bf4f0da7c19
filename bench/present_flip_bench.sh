#!/usr/bin/env bash
# Flips presented on the vertical blank, for a pair of 8000 x 6000 (48 MP) JPEG
# pictures against a pair of 1152 x 864 (1 MP) ones, in one run under Xvfb with
# openbox at a stated fake refresh ($E2E_FPS, default 60).
#
#   bench/present_flip_bench.sh   (build folder: $BUILD_DIR, default build;
#                                  seconds of blinking per session: $FLIP_SECONDS, default 6)
#
# The real program loads each pair through its chooser with real clicks and
# blinks every 100 ms. Measured from outside:
# - the tick: bench/flip_tick_probe.cpp, preloaded, stamps each tick of the
#   blink timer (CLOCK_MONOTONIC) as the message loop hands it to the timer;
# - the frame: support/e2e/present_watch.cpp receives the server's completion
#   event of every frame presented in the display area's window: its serial,
#   the blank's counter (msc) and time (ust, CLOCK_MONOTONIC);
# - the program's CPU time while blinking, all threads, from the scheduler.
# Per pair: how many flips completed exactly once, whole, on a later blank and
# at the first blank after their tick; the flip time from tick to blank; the
# client CPU per flip against the floor, bench/present_floor.cpp, a bare client
# presenting two pixmaps of the same size the same way, and against the same
# driven by the toolkit's event loop and timer (bench/present_floor_qt.cpp).
# The cost of a wake-up and a write differs a lot from one minute to the next
# on a shared machine, so the floors run within each session: the program
# blinks for a window of $FLIP_SECONDS, stops ("Blink Off") while each floor
# runs as long, and starts again, $FLIP_WINDOWS times (default 3). Each window's
# CPU is set against the floors beside it, and the ratios' median is reported.
# Sessions alternate 1, 48, 48, 1 MP so that a drift in the machine's load
# weighs on both pairs alike.
# Not under `set -e`: the harness's waits poll commands that fail until they succeed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 1
build_dir=${BUILD_DIR:-build}
seconds=${FLIP_SECONDS:-6}
windows=${FLIP_WINDOWS:-3}
export E2E_FPS=${E2E_FPS:-60}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    -DDUOMIRA_BENCH=ON >/dev/null || exit 1
cmake --build "$build_dir" --target duomira present_watch present_floor present_floor_qt flip_tick_probe \
    write_jpeg >/dev/null || exit 1
build=$(cd "$build_dir" && pwd)

# shellcheck source=support/e2e/lib.sh
source "$root/support/e2e/lib.sh"
# shellcheck source=support/e2e/blink_lib.sh
source "$root/support/e2e/blink_lib.sh"
e2e_setup_with_pictures "$build/duomira"

blink_make_flip_pairs "$build/support/write_jpeg"

cpu_ns() {
    local total=0 used _
    for stat in /proc/"$1"/task/*/schedstat; do
        read -r used _ <"$stat" && total=$((total + used))
    done
    echo "$total"
}

not_comparing() {
    case $(xdotool getwindowname "$1" 2>/dev/null) in
    Comparing*) return 1 ;;
    *) return 0 ;;
    esac
}

flip_session() {
    local pair=$1 round=$2 main surface
    local out=$e2e_tmp/$pair.$round
    e2e_pics=$e2e_tmp/$pair
    export LD_PRELOAD=$build/bench/libflip_tick_probe.so FLIP_TICK_FILE=$out.ticks
    e2e_start_in_pictures
    unset LD_PRELOAD FLIP_TICK_FILE
    main=$e2e_wid
    blink_load "$main" 1 0 a.jpg
    blink_load "$main" 2 1 b.jpg
    e2e_click "$main" $((504 + 53)) 22
    e2e_click "$main" $((577 + 16)) $((158 + 12))
    e2e_key "$main" ctrl+a 1 Return
    surface=$(xwininfo -children -id "$main" | awk '/^ +0x/ && /\+10\+58 / {print $1; exit}')
    [ -n "$surface" ] || e2e_die "no window of the display area's own: is Present there?"
    blink_watch_presents "$build/support/present_watch" "$surface" "$pair.$round.completed"
    e2e_activate "$main"
    e2e_click "$main" $((347 + 35)) 22
    blink_wait_title "$main" "Comparing a.jpg & b.jpg"
    sleep 1
    local c0 t0 w
    : >"$out.cpu"
    for ((w = 0; w < windows; w++)); do
        c0=$(cpu_ns "$e2e_app_pid") t0=$(wc -l <"$out.ticks")
        sleep "$seconds"
        echo "$(($(cpu_ns "$e2e_app_pid") - c0)) $(($(wc -l <"$out.ticks") - t0))" >>"$out.cpu"
        e2e_click "$main" $((426 + 35)) 22 # "Blink Off"
        e2e_wait_until "$E2E_TIMEOUT" not_comparing "$main" || e2e_die "the blink did not stop"
        echo "$("$build/bench/present_floor" $((seconds * 10)) 100)" \
            "$("$build/bench/present_floor_qt" $((seconds * 10)) 100)" >>"$out.cpu"
        e2e_click "$main" $((347 + 35)) 22 # " Blink On"
        blink_wait_title "$main" "Comparing a.jpg & b.jpg"
        sleep 0.3
    done
    blink_watch_stop
    e2e_kill "$e2e_app_pid"
    e2e_app_pid=""
}

rounds=(1mp 48mp 48mp 1mp)
for i in "${!rounds[@]}"; do
    flip_session "${rounds[$i]}" "$i"
done

python3 - "$e2e_tmp" "$E2E_FPS" "${rounds[@]}" <<'PY'
import statistics, sys
tmp, fps, rounds = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
interval = 1000000 // fps  # Xvfb's fake blank n falls at n x interval us
blink_us = 100000
res = {}
for i, pair in enumerate(rounds):
    ticks = [int(l) / 1000 for l in open(f"{tmp}/{pair}.{i}.ticks") if l.endswith("\n")]
    done = [tuple(int(v) for v in l.split()) for l in open(f"{tmp}/{pair}.{i}.completed")]
    lines = open(f"{tmp}/{pair}.{i}.cpu").read().split("\n")
    r = res.setdefault(pair, {"ms": [], "first": 0, "next": 0, "flips": 0, "once": 0,
                              "cpu": [], "floor": [], "qt_floor": [], "x_floor": [],
                              "x_qt_floor": [], "grid": [], "rising": True, "whole": True})
    # A window of the program, then the two floors run beside it.
    for program, beside in zip(lines[0::2], lines[1::2]):
        cpu_ns, flips = (int(v) for v in program.split())
        floor, qt_floor = (float(v) for v in beside.split())
        cpu = cpu_ns / max(flips, 1) / 1000
        r["cpu"].append(cpu)
        r["floor"].append(floor)
        r["qt_floor"].append(qt_floor)
        r["x_floor"].append(cpu / floor)
        r["x_qt_floor"].append(cpu / qt_floor)
    mscs = [d[3] for d in done]
    r["rising"] &= all(b > a for a, b in zip(mscs, mscs[1:]))
    r["whole"] &= all(d[4] == 0 for d in done)
    for tick, nxt in zip(ticks, ticks[1:]):
        if nxt - tick > 1.5 * blink_us:
            continue  # the blink stopped here while the floors ran
        landed = [d for d in done if tick <= d[2] < nxt]
        r["flips"] += 1
        if len(landed) != 1:
            continue
        r["once"] += 1
        wait = landed[0][2] - tick
        r["ms"].append(wait / 1000)
        r["grid"].append(abs(landed[0][2] - landed[0][3] * interval) / 1000)
        # The first blank after the tick; and the blank the server takes for
        # "next": its counter rounds to the nearest blank, so a request in the
        # second half of a frame waits for the blank after.
        if landed[0][3] == tick // interval + 1:
            r["first"] += 1
        if landed[0][3] == (tick + interval // 2) // interval + 1:
            r["next"] += 1
med = statistics.median
for pair, r in res.items():
    print(f"{pair:4} {r['once']} of {r['flips']} flips completed exactly once, "
          f"{r['first']} at the first blank after their tick, {r['next']} at the server's next "
          f"blank; msc strictly rising: {r['rising']}; "
          f"all copied whole: {r['whole']}; tick to blank median {med(r['ms']):.2f} ms "
          f"(max {max(r['ms']):.2f}); off the blank's time median "
          f"{med(r['grid']):.2f} ms (max {max(r['grid']):.2f}); client CPU per flip "
          f"{med(r['cpu']):.0f} us, {med(r['x_floor']):.2f} x the floor beside it "
          f"(median {med(r['floor']):.0f} us), {med(r['x_qt_floor']):.2f} x the toolkit-driven "
          f"floor (median {med(r['qt_floor']):.0f} us); "
          f"{len(r['cpu'])} windows, x the floor from {min(r['x_floor']):.2f} to {max(r['x_floor']):.2f}")
floors = [f for r in res.values() for f in r["floor"]]
qt_floors = [f for r in res.values() for f in r["qt_floor"]]
print(f"toolkit-driven floor / floor: {med(q / f for q, f in zip(qt_floors, floors)):.2f}")
print(f"CPU per flip 48 MP / 1 MP: {med(res['48mp']['cpu']) / med(res['1mp']['cpu']):.2f}")
PY
e2e_finish
