#!/usr/bin/env bash
# The Windows stage of the test command: cross-builds the program and its unit
# and GUI tests (scripts/build-windows.sh), runs the tests under Wine on the
# offscreen platform, then drives the zip's duomira.exe and the installer's
# round trip under Wine, Xvfb and openbox (tests/e2e-windows). One Wine prefix
# in the build folder, made once.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-$PWD/build-windows}
jobs=${TEST_JOBS:-$(nproc)}

echo "== Windows cross-build ($(date +%T))"
BUILD_DIR=$build scripts/build-windows.sh -DDUOMIRA_TESTS=ON -DDUOMIRA_WERROR=ON \
  -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/lib/wine/wine64
source support/e2e/wine_lib.sh
wine_prepare "$build/wineprefix" "$build/qt6-mingw64"
trap wine_finish EXIT

echo "== Windows unit and GUI tests (Wine, offscreen) ($(date +%T))"
ctest --test-dir "$build" --output-on-failure -j "$jobs" -L 'unit|gui'
# A failing GUI test's log must reach the output, as it does on Linux: one
# that asks for a test function that does not exist.
log=$("$WINE" "$build/tests/tst_transient_parents.exe" no_such_function 2>&1) &&
  { echo "a GUI test that fails ended with code 0 under Wine" >&2; exit 1; }
grep -q "^FAIL!  : .*no_such_function" <<<"$log" ||
  { echo "a failing GUI test's log does not reach the output under Wine:" >&2; echo "$log" >&2; exit 1; }

echo "== Windows end-to-end tests (Wine, Xvfb, openbox) ($(date +%T))"
for script in tests/e2e-windows/test_*.sh; do
  echo "-- $script"
  bash "$script" "$build/duomira-1.0-windows-x64.zip"
done
echo "== Windows stage done ($(date +%T))"
