# Shared by the window benchmarks (sourced, POSIX sh): the game run from a
# copy beside BUILD_DIR's data, driven with xdotool keys. Needs BUILD_DIR;
# sets WORK, GAME, LOG; the caller's cleanup removes WORK.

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
