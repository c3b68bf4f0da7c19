#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the project's own sources, in parallel;
# any finding fails. Reads the compile commands of a build folder that has been
# built (the sources include their moc output): scripts/clang-tidy.sh [BUILD_DIR]
# (default build). A unity build is checked by its batches, which parses the
# Qt headers once a batch instead of once a source: scripts/test.sh's build is
# one. Generated code (moc, resources) lies in the build folder, unchecked.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build_dir=$(cd "${1:-build}" && pwd)
dirs='app|main_window|Picdlg|platform|support|tests|bench|fuzz'
[ -f "$build_dir/compile_commands.json" ] || {
  echo "clang-tidy: no compile_commands.json in $build_dir: build first" >&2
  exit 2
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The fuzzer is built only by clang (scripts/fuzz.sh); it is checked with the
# command of a unit-test source, whose includes it shares.
python3 - "$build_dir/compile_commands.json" "$root/fuzz" >"$work/compile_commands.json" <<'PY'
import glob, json, os, sys
entries = json.load(open(sys.argv[1]))
have = {os.path.realpath(e["file"]) for e in entries}
model = next((e for e in entries if "/unit_tests.dir/" in e.get("command", "")), None)
for src in sorted(glob.glob(os.path.join(sys.argv[2], "*.cpp"))):
    if model and os.path.realpath(src) not in have:
        entries.append(dict(model, file=src, command=model["command"].replace(model["file"], src)))
json.dump(entries, sys.stdout, indent=1)
PY

status=0
# A unity batch includes its sources as .cpp files, which is the point.
run-clang-tidy -p "$work" -j "$(nproc)" -quiet -checks=-bugprone-suspicious-include \
  -header-filter="^$root/($dirs)/" \
  "^($root/($dirs)/.*\.cpp|$build_dir/.*/unity_[0-9]+_cxx\.cxx)\$" >"$work/log" 2>&1 || status=$?
# Only the findings, not the counts of what was passed over in Qt's headers.
grep -v -e '^[0-9]* warnings\? generated\.$' -e '^clang-tidy[-0-9]* ' \
  -e '^Suppressed [0-9]* warnings' -e '^Use -header-filter=' -e '^Running clang-tidy ' \
  "$work/log" || true
if [ "$status" -ne 0 ]; then
  echo "clang-tidy: failed (findings above)" >&2
  exit 1
fi
echo "clang-tidy: no findings"
