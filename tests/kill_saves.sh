#!/bin/bash
# Kill test of the saves: starts BUILD_DIR/gravewhirl-savestress, which writes
# gwcfg.dat and circuitdata/circuit00.dat in a loop, SIGKILLs it at a random
# moment, and checks after each kill that both files are whole (44 and 212
# bytes) and hold one save's values, in range.
#
#   tests/kill_saves.sh BUILD_DIR [KILLS]   (KILLS: 300 unless given)
set -u
BUILD_DIR=$(cd "${1:-build}" 2>/dev/null && pwd) || { echo "kill saves: FAIL (no build directory ${1:-build})"; exit 1; }
KILLS=${2:-300}
TOOL="$BUILD_DIR/gravewhirl-savestress"
[ -x "$TOOL" ] || { echo "kill saves: FAIL (no $TOOL)"; exit 1; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir "$WORK/circuitdata"
"$TOOL" save "$WORK" 1 >/dev/null || { echo "kill saves: FAIL (first save)"; exit 1; }

torn=0
for kill in $(seq 1 "$KILLS"); do
  "$TOOL" save "$WORK" >/dev/null 2>"$WORK/stderr.txt" &
  pid=$!
  # 0 to 30 ms after the start: some kills land before the first save.
  sleep "0.0$(printf '%02d' $((RANDOM % 30)))"
  if ! kill -KILL "$pid" 2>/dev/null; then
    wait "$pid"
    echo "kill saves: FAIL (the saver ended by itself at kill $kill: $(cat "$WORK/stderr.txt"))"
    exit 1
  fi
  wait "$pid" 2>/dev/null
  if ! "$TOOL" check "$WORK"; then
    torn=$((torn + 1))
    echo "kill saves: damaged files after kill $kill"
  fi
done
if [ "$torn" -ne 0 ]; then
  echo "kill saves: FAIL ($torn of $KILLS kills left damaged files)"
  exit 1
fi
echo "kill saves: PASS ($KILLS kills)"
