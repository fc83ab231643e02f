#!/bin/sh
# The game beside a peer, Crack Attack (the Debian package crack-attack,
# installed with apt-get when missing), under one Xvfb with Mesa llvmpipe:
# RUNS (3 unless given) interleaved runs each of `crack-attack --solo
# --easy` (a key to begin) and of BUILD_DIR/gravewhirl in an AUTOMATON VS
# AUTOMATON battle at FRAWLESS; with OTHER_BUILD_DIR, of its gravewhirl too
# (game B), right after the peer, before or after game A by turns. For each
# run: exec to the first buffer swap (warm), then over SECONDS of play the
# CPU time of the whole process (all threads, from /proc) per wall second
# and per frame, frames per second (buffer swaps, counted by an LD_PRELOAD
# wrapper built here) and peak memory (VmHWM). Prints the medians of the
# runs, each one's spread (lowest to highest), the games' ratios to the
# peer and, with game B, B's ratios to A.
#
#   bench/compare_peer.sh BUILD_DIR [SECONDS] [OTHER_BUILD_DIR] [RUNS]
set -u
BUILD_DIR=$(cd "${1:-build}" 2>/dev/null && pwd) || { echo "compare: no build directory ${1:-build}"; exit 2; }
SECONDS_OF_PLAY=${2:-15}
OTHER_DIR=""
if [ -n "${3:-}" ]; then
  OTHER_DIR=$(cd "$3" 2>/dev/null && pwd) || { echo "compare: no build directory $3"; exit 2; }
fi
RUNS=${4:-3}
case "$RUNS" in '' | *[!0-9]* | 0) echo "compare: RUNS must be a positive number, not $RUNS"; exit 2 ;; esac
HERE=$(cd "$(dirname "$0")" && pwd)
PEER=/usr/games/crack-attack
if [ ! -x "$PEER" ]; then
  echo "compare: installing crack-attack"
  DEBIAN_FRONTEND=noninteractive apt-get install -y crack-attack >/dev/null 2>&1 ||
    { echo "compare: crack-attack could not be installed"; exit 2; }
fi
if [ -z "${GW_COMPARE_IN_X:-}" ]; then
  GW_COMPARE_IN_X=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$BUILD_DIR" "$SECONDS_OF_PLAY" "$OTHER_DIR" "$RUNS"
fi
[ -x "$BUILD_DIR/gravewhirl" ] || { echo "compare: no $BUILD_DIR/gravewhirl"; exit 2; }
[ -z "$OTHER_DIR" ] || [ -x "$OTHER_DIR/gravewhirl" ] || { echo "compare: no $OTHER_DIR/gravewhirl"; exit 2; }

. "$HERE/window_game.sh"
GAME_B=""
if [ -n "$OTHER_DIR" ]; then
  DIR_A=$BUILD_DIR
  BUILD_DIR=$OTHER_DIR
  game_copy
  WORK_B=$WORK GAME_B=$GAME BUILD_DIR=$DIR_A
fi
game_copy
PID=""
cleanup() {
  [ -n "$PID" ] && kill "$PID" 2>/dev/null
  rm -rf "$WORK" ${GAME_B:+"$WORK_B"}
}
trap cleanup EXIT
die() { echo "compare: $1"; exit 2; }

cc -O2 -shared -fPIC -o "$WORK/swap_count.so" "$HERE/swap_count.c" -ldl || die "the swap counter does not build"
SWAPS="$WORK/swaps"
mkdir "$WORK/home"  # the peer's settings and scores
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe

# Swaps so far, and the realtime nanoseconds of the first.
swaps() { od -An -tu8 -N8 "$SWAPS" 2>/dev/null | tr -d ' '; }
first_swap_ns() { od -An -tu8 -j8 -N8 "$SWAPS" 2>/dev/null | tr -d ' '; }

# Starts "$@" with the swap counter; waits for its first swap; sets PID
# and START_MS (exec to the first swap).
launch() {
  rm -f "$SWAPS"
  t0=$(date +%s%N)
  GW_SWAP_FILE="$SWAPS" LD_PRELOAD="$WORK/swap_count.so" HOME="$WORK/home" "$@" >"$WORK/stdout.txt" 2>&1 &
  PID=$!
  for _ in $(seq 1 1000); do
    [ "$(swaps)" -gt 0 ] 2>/dev/null && break
    kill -0 "$PID" 2>/dev/null || die "$1 ended at start: $(tail -n 3 "$WORK/stdout.txt")"
    sleep 0.002
  done
  [ "$(swaps)" -gt 0 ] 2>/dev/null || die "$1 showed no frame"
  START_MS=$(( ($(first_swap_ns) - t0) / 1000000 ))
}

stop() {
  kill "$PID" 2>/dev/null
  wait "$PID" 2>/dev/null
  PID=""
}

# Measures the running process over SECONDS_OF_PLAY; appends a line
# "cpu_per_s cpu_ms_per_frame fps peak_mb start_ms" to file $1.
measure() {
  hz=$(getconf CLK_TCK)
  c0=$(cpu_ticks "$PID"); f0=$(swaps); t0=$(now_ms)
  sleep "$SECONDS_OF_PLAY"
  kill -0 "$PID" 2>/dev/null || die "a game ended during play"
  c1=$(cpu_ticks "$PID"); f1=$(swaps); t1=$(now_ms)
  kb=$(peak_kb "$PID")
  awk -v c="$((c1 - c0))" -v hz="$hz" -v f="$((f1 - f0))" -v ms="$((t1 - t0))" -v kb="$kb" -v st="$START_MS" \
    'BEGIN { s = c / hz; w = ms / 1000; printf "%.3f %.2f %.1f %.1f %d\n", s / w, f ? 1000 * s / f : 0, f / w, kb / 1024, st }' >>"$1"
}

run_peer() {
  launch "$PEER" --solo --easy
  sleep 1
  wid=$(xdotool search --name "Crack Attack" 2>/dev/null | head -n 1)
  [ -n "$wid" ] || die "no Crack Attack window"
  press "$wid" space
  sleep 3  # its countdown
  measure "$WORK/peer.txt"
  stop
}

run_game() {  # game figures-file
  launch "$1"
  wid=$(xdotool search --pid "$PID" --name Gravewhirl 2>/dev/null | head -n 1)
  [ -n "$wid" ] || die "no Gravewhirl window"
  enter_battle "$wid"
  measure "$2"
  stop
}

# One cold start of each first: the figures are for warm starts.
launch "$PEER" --solo --easy; stop
for game in "$GAME" $GAME_B; do launch "$game"; stop; done
run=1
while [ "$run" -le "$RUNS" ]; do
  echo "compare: run $run of $RUNS"
  run_peer
  if [ -n "$GAME_B" ] && [ $((run % 2)) -eq 0 ]; then run_game "$GAME_B" "$WORK/other.txt"; fi
  run_game "$GAME" "$WORK/game.txt"
  if [ -n "$GAME_B" ] && [ $((run % 2)) -eq 1 ]; then run_game "$GAME_B" "$WORK/other.txt"; fi
  run=$((run + 1))
done

column_median() { awk -v k="$2" '{ print $k }' "$1" | sort -n | sed -n "$(((RUNS + 1) / 2))p"; }
column_spread() { awk -v k="$2" '{ print $k }' "$1" | sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { print lo " to " hi }'; }
row() {  # label file column-function
  printf "| %s | %s | %s | %s | %s MB | %s ms |\n" "$1" "$($3 "$2" 1)" "$($3 "$2" 2)" "$($3 "$2" 3)" "$($3 "$2" 4)" \
    "$($3 "$2" 5)"
}
column_ratio() {  # file-over file-under column
  awk -v a="$(column_median "$1" "$3")" -v b="$(column_median "$2" "$3")" \
    'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "?" }'
}
ratio() {  # label file-over file-under
  echo "| $1 | $(column_ratio "$2" "$3" 1) | $(column_ratio "$2" "$3" 2) | $(column_ratio "$2" "$3" 3) |" \
    "$(column_ratio "$2" "$3" 4) | $(column_ratio "$2" "$3" 5) |"
}
A=game
[ -n "$GAME_B" ] && A=A
echo
echo "Medians of $RUNS runs, ${SECONDS_OF_PLAY} s of play each ($(nproc) CPUs):"
echo "| game | CPU s per wall s | CPU ms per frame | frames per s | peak memory (VmHWM) | exec to first frame |"
echo "|---|---|---|---|---|---|"
if [ -n "$GAME_B" ]; then
  row "Gravewhirl A ($BUILD_DIR)" "$WORK/game.txt" column_median
  row "Gravewhirl B ($OTHER_DIR)" "$WORK/other.txt" column_median
else
  row "Gravewhirl, AUTOMATON VS AUTOMATON at FRAWLESS" "$WORK/game.txt" column_median
fi
row "Crack Attack, --solo --easy" "$WORK/peer.txt" column_median
ratio "$A / peer" "$WORK/game.txt" "$WORK/peer.txt"
if [ -n "$GAME_B" ]; then
  ratio "B / peer" "$WORK/other.txt" "$WORK/peer.txt"
  ratio "B / A" "$WORK/other.txt" "$WORK/game.txt"
fi
echo
echo "Spreads, lowest to highest:"
row "$A" "$WORK/game.txt" column_spread
[ -n "$GAME_B" ] && row "B" "$WORK/other.txt" column_spread
row "peer" "$WORK/peer.txt" column_spread
echo
echo "Each run (CPU s/s, CPU ms/frame, fps, MB, start ms):"
sed "s/^/  $A: /" "$WORK/game.txt"
[ -n "$GAME_B" ] && sed 's/^/  B: /' "$WORK/other.txt"
sed 's/^/  peer: /' "$WORK/peer.txt"
