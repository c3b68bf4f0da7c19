#!/usr/bin/env bash
# Builds and runs the picture benchmarks; each figure is printed as a ratio to
# a baseline timed in the same run. Build folder: $BUILD_DIR (build).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} \
  -DDUOMIRA_BENCH=ON >/dev/null
cmake --build "$build_dir" --target bench_picture >/dev/null
exec "$build_dir/bench/bench_picture" "$@"
