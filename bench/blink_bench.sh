#!/usr/bin/env bash
# Builds and runs the blink benchmark, first on the offscreen platform, then on
# a private Xvfb server with openbox (when installed), where every repaint also
# goes to the X server. Each figure is a ratio to a baseline timed in the same run.
# The largest-pair check (two 16384 x 16384 pictures, about 2.1 GiB) runs on
# the offscreen platform when at least 8 GiB are available; LARGEST_PAIR=0
# skips it, LARGEST_PAIR=1 forces it. Build folder: $BUILD_DIR (build).
# Further arguments go to the benchmark (Google Benchmark's --benchmark_* options).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    -DDUOMIRA_BENCH=ON >/dev/null
cmake --build "$build_dir" --target bench_blink >/dev/null
bench=$(cd "$build_dir" && pwd)/bench/bench_blink

available_kb=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo)
largest=()
case "${LARGEST_PAIR:-auto}" in
1) largest=(--largest-pair) ;;
auto) [ "${available_kb:-0}" -ge $((8 * 1024 * 1024)) ] && largest=(--largest-pair) ;;
esac

echo "== offscreen platform"
QT_QPA_PLATFORM=offscreen "$bench" "${largest[@]}" "$@"

if command -v Xvfb >/dev/null && command -v openbox >/dev/null; then
    echo
    echo "== Xvfb 1280 x 1024 x 24 with openbox"
    (
        # shellcheck source=support/e2e/lib.sh
        source "$root/support/e2e/lib.sh"
        e2e_setup
        "$bench" "$@"
    )
else
    echo "(no Xvfb or openbox: the X11 run is left out)"
fi
