#!/usr/bin/env bash
# Checks that includes inside platform/ run downwards only (platform/README.md):
# a room includes its own files and those of the rooms below it.
set -euo pipefail
cd "$(dirname "$0")/.."
# Each room's rank; a room may include any room of a lower rank.
declare -A rank=([base]=0 [system]=1 [graphics]=2 [controls]=3 [filectrls]=3 [forms]=4)
status=0
while IFS= read -r line; do
  file=${line%%:*}
  room=$(cut -d/ -f2 <<<"$file")
  included=$(sed -E 's|.*#include "platform/([a-z_]+)/.*|\1|' <<<"${line#*:}")
  [ "$included" = "$room" ] && continue
  if [ -z "${rank[$room]+x}" ] || [ -z "${rank[$included]+x}" ] ||
     [ "${rank[$included]}" -ge "${rank[$room]}" ]; then
    echo "$file includes platform/$included/, which is not below $room/"
    status=1
  fi
done < <(grep -rHE '^#include "platform/' platform --include='*.cpp' --include='*.h')
# No source at the layer's root.
for f in platform/*.cpp platform/*.h; do
  [ -e "$f" ] && { echo "$f: the layer's root holds no source"; status=1; }
done
exit $status
