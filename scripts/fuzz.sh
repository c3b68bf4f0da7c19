#!/usr/bin/env bash
# Builds the picture fuzzer with clang (ASan + UBSan + libFuzzer) into
# build-fuzz and runs it for $FUZZ_SECONDS (60) per format, seeded from a copy
# of the test corpus and of crafted hostile files written by support/'s
# write_jpeg; then a second pass with freed memory reused at once and not
# filled, so that pixels a decoder leaves undefined differ between two decodes:
# by default over each seed once (the same inputs every run), or for
# $FUZZ_DETERMINISM_SECONDS per format over what the first pass found, which
# searches for more such files. A crash, leak, timeout, memory-limit hit or a
# picture that is not a function of its file fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
determinism_seconds=${FUZZ_DETERMINISM_SECONDS:-0}
corpus=${DUOMIRA_CORPUS:-$PWD/../shared/corpus}

sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$sanitizers -fno-omit-frame-pointer" \
  -DDUOMIRA_FUZZ=ON -DDUOMIRA_TESTS=OFF -DDUOMIRA_BENCH=OFF -DCMAKE_UNITY_BUILD=ON >/dev/null
cmake --build "$build_dir" --target fuzz_picture write_jpeg
fuzzer=$build_dir/fuzz/fuzz_picture
write=(env LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp "$build_dir/support/write_jpeg" --empty-scans)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for format in bmp jpg; do
  seeds=$work/$format/seeds
  mkdir -p "$seeds" "$work/$format/artifacts"
  # The corpus is read-only, and the fuzzer adds to its seed folder.
  find "$corpus" -path "$corpus/reference" -prune -o -type f -iname "*.$format" \
    -exec cp -t "$seeds" {} +
  # Crafted hostile files: tiny, with frames that make libjpeg's work and
  # memory grow (1,000 empty scans, a progressive CMYK frame).
  if [ "$format" = jpg ]; then
    for side in 2048 16384; do
      "${write[@]}" "$seeds/empty-scans-$side.jpg" "$side" "$side" 1 1000
      "${write[@]}" "$seeds/cmyk-$side.jpg" "$side" "$side" 4 1
    done
  fi
  chmod -R u+w "$seeds"
  cp -r "$seeds" "$work/$format/original"
  # The first pass keeps ASan's quarantine and fill, which find use after
  # free; the second gives freed memory back at once, unfilled, which the
  # fuzzer dirties between two decodes of one input.
  for pass in main determinism; do
    inputs=("$seeds") once=
    if [ "$pass" = main ]; then
      options=detect_leaks=1 time=$seconds dirty=
    else
      options=detect_leaks=1:quarantine_size_mb=0:max_malloc_fill_size=0 time=$determinism_seconds
      dirty=1
      # No search: each seed once, named one by one.
      [ "$time" -gt 0 ] || { inputs=("$work/$format/original"/*) once=${#inputs[@]}; }
    fi
    log=$work/$format/$pass.log
    if TMPDIR=$work ASAN_OPTIONS=$options DUOMIRA_FUZZ_DIRTY_MEMORY=$dirty \
      LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
      "$fuzzer" -max_total_time="$time" -timeout=25 -rss_limit_mb=2048 \
        -malloc_limit_mb=512 -print_final_stats=1 \
        -artifact_prefix="$work/$format/artifacts/" "${inputs[@]}" >"$log" 2>&1; then
      result=ok
    else
      result=FAILED
      status=1
    fi
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    if [ -n "$once" ]; then
      echo "fuzz $format ($pass): $result, each of $once seeds once"
    else
      echo "fuzz $format ($pass): $result, ${executions:-?} executions in ${time} s"
    fi
    if [ "$result" != ok ]; then
      tail -n 60 "$log"
      for a in "$work/$format/artifacts"/*; do
        [ -e "$a" ] && echo "input: $(basename "$a") ($(od -An -tx1 -N64 "$a" | tr -d '\n'))"
      done
      break
    fi
  done
done
exit $status
