#!/bin/sh
# A long fuzz run of one target, building the fuzz tree first. Unlike the
# short runs of ./test it keeps what it finds: the corpus grows in
# BUILD_DIR/fuzz-corpus/NAME (seeded from fuzz/corpus/NAME) from run to run.
#
#   fuzz/run_long.sh NAME SECONDS [BUILD_DIR]   (BUILD_DIR: build-fuzz unless given)
set -u
[ $# -ge 2 ] || { echo "usage: fuzz/run_long.sh NAME SECONDS [BUILD_DIR]"; exit 2; }
NAME=$1
SECONDS_TOTAL=$2
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${3:-$ROOT/build-fuzz}
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGW_FUZZ=ON -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DGW_REAL_BACKEND=OFF -DGW_BENCH=OFF -DGW_TESTS=OFF >/dev/null || exit 1
cmake --build "$BUILD" -j"$(nproc)" --target "fuzz_$NAME" || exit 1

CORPUS="$BUILD/fuzz-corpus/$NAME"
mkdir -p "$CORPUS" "$BUILD/fuzz-artifacts"
[ -d "$ROOT/fuzz/corpus/$NAME" ] && cp -R "$ROOT/fuzz/corpus/$NAME/." "$CORPUS/"
exec "$BUILD/fuzz_$NAME" -max_total_time="$SECONDS_TOTAL" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$BUILD/fuzz-artifacts/$NAME-" "$CORPUS"
