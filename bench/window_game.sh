# Shared by the window benchmarks and checks (sourced, POSIX sh): the game
# run from a copy beside BUILD_DIR's data, driven with xdotool keys. Needs
# BUILD_DIR and a die MESSAGE that reports and exits; sets WORK, GAME, LOG,
# PID and WID; the caller's cleanup removes WORK.

# A copy of the game beside the data, so that its log, lock and files stay
# out of the build directory.
game_copy() {
  WORK=$(mktemp -d)
  cp "$BUILD_DIR/gravewhirl" "$WORK/"
  ln -s "$BUILD_DIR/data" "$WORK/data"
  ln -s "$BUILD_DIR/data.bin" "$WORK/data.bin"
  mkdir "$WORK/circuitdata"
  GAME="$WORK/gravewhirl"
  LOG="$WORK/system_log.html"
}

# Starts the game; waits (10 s at most) for its first presented frame,
# polling finely so that start-up can be timed; sets PID and WID.
start_game() {
  rm -f "$LOG"
  "$GAME" >"$WORK/stdout.txt" 2>&1 &
  PID=$!
  for _ in $(seq 1 2000); do
    grep -q "first frame presented" "$LOG" 2>/dev/null && break
    kill -0 "$PID" 2>/dev/null || die "the game ended at start: $(tail -n 3 "$WORK/stdout.txt")"
    sleep 0.005
  done
  grep -q "first frame presented" "$LOG" 2>/dev/null || die "no frame presented"
  WID=$(xdotool search --pid "$PID" --name Gravewhirl 2>/dev/null | head -n 1)
  [ -n "$WID" ] || die "no window"
}

stop_game() {
  kill "$PID" 2>/dev/null
  wait "$PID" 2>/dev/null
  PID=""
}

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# The whole process's CPU time (all threads) in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
peak_kb() { awk '/^VmHWM/ { print $2 }' "/proc/$1/status"; }

# A key held for 0.1 s in window $1: the game reads keys once a frame.
press() {
  xdotool windowfocus "$1" 2>/dev/null
  xdotool keydown "$2" && sleep 0.1 && xdotool keyup "$2"
  sleep 0.15
}

# From the title of the game in window $1 into an AUTOMATON VS AUTOMATON
# battle at FRAWLESS, past its countdown: VERSUS, down twice to AUTOMATON
# VS AUTOMATON, right twice from NARROW to FRAWLESS, A; then A at "PUSH A".
enter_battle() {
  sleep 0.5
  press "$1" z
  press "$1" Down
  press "$1" Down
  press "$1" Right
  press "$1" Right
  press "$1" z
  sleep 2
  press "$1" z
  sleep 4
}

median3() { echo "$@" | tr ' ' '\n' | grep . | sort -n | sed -n 2p; }
