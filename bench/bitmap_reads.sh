#!/usr/bin/env bash
# Read calls for one 6000 x 4000 24-bit bitmap (72 MB) loaded as the chooser
# loads it: strace counts the calls that read the file and the bytes each took.
#
#   bench/bitmap_reads.sh [BUILD_DIR]     (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
command -v strace >/dev/null || { echo "bitmap_reads.sh: needs strace" >&2; exit 1; }
cmake -S "$root" -B "$build" -G Ninja -DDUOMIRA_BENCH=ON >/dev/null
cmake --build "$build" --target bitmap_load >/dev/null
tool=$build/bench/bitmap_load
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
bmp=$tmp/large.bmp
"$tool" write "$bmp" 6000 4000
size=$(stat -c %s "$bmp")
strace -f -y -e trace=read,pread64,readv,preadv,preadv2 -o "$tmp/trace" "$tool" "$bmp" >/dev/null
# Each line: name(fd<path>, ...) = bytes
grep -F "<$bmp>" "$tmp/trace" | awk -v size="$size" '
    { n++; bytes = $NF + 0; total += bytes; if (bytes < 1048576) small++ }
    END {
        printf "file %d bytes: %d read calls, %d bytes read, %d of them under 1 MiB\n",
               size, n, total, small
    }'
