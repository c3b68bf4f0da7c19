#!/usr/bin/env bash
# Installs what is missing, checks the formatting and the platform layer's
# include direction, builds with warnings as
# errors, runs clang-tidy, and runs every test: unit, GUI and end-to-end tests,
# the same again under ASan + UBSan, the fuzzers for a bounded time, then the
# Windows build's tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

echo "== formatting"
scripts/check-format.sh
scripts/check-includes.sh
# One translation unit per target batch: the whole run has to fit a small
# machine, and clang-tidy reads the same batches.
echo "== build"
BUILD_TYPE=Release scripts/build.sh -DCMAKE_UNITY_BUILD=ON -DDUOMIRA_WERROR=ON
echo "== clang-tidy"
scripts/clang-tidy.sh build
echo "== unit, GUI and end-to-end tests"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizers (ASan + UBSan)"
BUILD_DIR=build-asan BUILD_TYPE=Debug scripts/build.sh -DDUOMIRA_SANITIZE=ON -DDUOMIRA_BENCH=OFF \
  -DCMAKE_UNITY_BUILD=ON -DDUOMIRA_WERROR=ON
# The end-to-end tests too, but for those that check the packaging rather than
# the program, and the Wayland ones: Qt's Wayland plugin and Mesa's EGL leave
# their set-up allocated at exit, in libraries whose frames the fast unwinder
# cannot name.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp E2E_TIMEOUT=60 E2E_KILL_STEPS=200 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -L 'unit|gui|e2e' \
  -E '^e2e\.test_(install|package|wayland|wayland_session)$'

if [ -x scripts/fuzz.sh ]; then
  echo "== fuzzing"
  scripts/fuzz.sh
fi

echo "== Windows: cross-build, unit and GUI tests and the zip's program under Wine"
scripts/test-windows.sh
