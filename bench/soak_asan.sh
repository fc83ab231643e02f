#!/bin/sh
# The headless soak under AddressSanitizer and UndefinedBehaviorSanitizer:
# builds gravewhirl-soak and the game data in BUILD_DIR with GW_SANITIZE,
# then plays FRAMES frames of AUTOMATON VS AUTOMATON (rematches included).
# Any sanitizer report, leak, unbounded pool or stuck pool fails.
#
#   bench/soak_asan.sh [BUILD_DIR] [FRAMES]   (build-soak-asan, 1000000)
set -u
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${1:-$SOURCE/build-soak-asan}
FRAMES=${2:-1000000}
cmake -S "$SOURCE" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGW_SANITIZE=ON \
  -DGW_REAL_BACKEND=OFF -DGW_BENCH=OFF -DGW_TESTS=OFF >/dev/null || exit 1
cmake --build "$BUILD_DIR" -j"$(nproc)" --target gravewhirl-soak gw_data >/dev/null || exit 1
LOG="$BUILD_DIR/soak_asan.log"
start=$(date +%s)
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$BUILD_DIR/gravewhirl-soak" "$FRAMES" >"$LOG" 2>&1
status=$?
end=$(date +%s)
cat "$LOG"
if [ "$status" -ne 0 ] || grep -q "runtime error\|Sanitizer" "$LOG"; then
  echo "soak asan: FAIL (exit $status, $((end - start)) s)"
  exit 1
fi
echo "soak asan: PASS ($FRAMES frames in $((end - start)) s)"
