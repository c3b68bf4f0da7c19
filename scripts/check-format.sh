#!/usr/bin/env bash
# Fails when a tracked C++ source or header differs from what clang-format
# (.clang-format) makes of it, and names each place. Fix with:
#   git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "check-format: the files above are not formatted" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
