#!/bin/sh
# Runs fuzz targets side by side for a while, each from a fresh copy of its
# seed corpus (fuzz/corpus/NAME), so the repository is never written. A
# crash, a slow input or a memory blow-up fails the run; its input is kept
# in BUILD_DIR/fuzz-artifacts/ and the log in BUILD_DIR/fuzz-logs/.
#
#   fuzz/run.sh BUILD_DIR SECONDS [NAME...]   (NAME: image_decode ...; all unless given)
set -u
[ $# -ge 2 ] || { echo "usage: fuzz/run.sh BUILD_DIR SECONDS [NAME...]"; exit 2; }
SOURCE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "$1" 2>/dev/null && pwd) || { echo "fuzz: FAIL (no build directory $1)"; exit 1; }
SECONDS_EACH=$2
shift 2
# Past this the run is stuck, whatever libFuzzer's own limits say.
GRACE=120

if [ $# -eq 0 ]; then
  for binary in "$BUILD"/fuzz_*; do
    [ -x "$binary" ] && [ -f "$binary" ] && set -- "$@" "${binary##*/fuzz_}"
  done
fi
[ $# -gt 0 ] || { echo "fuzz: FAIL (no fuzz targets in $BUILD)"; exit 1; }

RUN="$BUILD/fuzz-run"
rm -rf "$RUN"
mkdir -p "$RUN" "$BUILD/fuzz-artifacts" "$BUILD/fuzz-logs"
for name in "$@"; do
  binary="$BUILD/fuzz_$name"
  log="$BUILD/fuzz-logs/$name.log"
  if [ ! -x "$binary" ]; then
    echo "no $binary" > "$log"
    echo 1 > "$RUN/$name.rc"
    continue
  fi
  mkdir -p "$RUN/$name"
  [ -d "$SOURCE/corpus/$name" ] && cp -R "$SOURCE/corpus/$name/." "$RUN/$name/"
  (
    timeout -k 10 $((SECONDS_EACH + GRACE)) "$binary" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 \
      -timeout=10 -print_final_stats=1 -artifact_prefix="$BUILD/fuzz-artifacts/$name-" "$RUN/$name" \
      > "$log" 2>&1
    echo $? > "$RUN/$name.rc"
  ) &
done
wait

failed=0
for name in "$@"; do
  rc=$(cat "$RUN/$name.rc" 2>/dev/null || echo 1)
  log="$BUILD/fuzz-logs/$name.log"
  if [ "$rc" -eq 0 ]; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    echo "fuzz $name: PASS (${runs:-?} runs in ${SECONDS_EACH} s)"
  else
    failed=$((failed + 1))
    echo "fuzz $name: FAIL (exit $rc, log $log)"
    grep -E "ERROR|SUMMARY|Test unit written|^==[0-9]+==" "$log" | head -n 12
  fi
done
rm -rf "$RUN"
[ "$failed" -eq 0 ]
