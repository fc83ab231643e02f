#!/bin/sh
# The game in a window: starts BUILD_DIR/gravewhirl in Xvfb (640x480, Mesa
# llvmpipe with its default threads), drives the menus with xdotool into an
# AUTOMATON VS AUTOMATON battle at FRAWLESS and measures over 20 seconds of
# play the CPU time of the whole process (utime + stime of all threads), its
# peak memory (VmHWM) and the frames presented per second (from the frame
# statistics in the window title); then exec to the first presented frame,
# warm, median of three starts (the figure the game logs, from process start,
# and the one seen from outside, from before exec to the log line).
#
#   bench/measure_window.sh BUILD_DIR [SECONDS]
#
# Targets: at most 0.30 CPU s/s, under 80 MB, 60 fps, first frame within
# 150 ms. Exits 1 when one is missed. The last screen of the battle is kept
# as BUILD_DIR/measure_window.png.
set -u
BUILD_DIR=$(cd "${1:-build}" 2>/dev/null && pwd) || { echo "measure: no build directory ${1:-build}"; exit 2; }
SECONDS_OF_PLAY=${2:-20}
if [ -z "${GW_MEASURE_IN_X:-}" ]; then
  GW_MEASURE_IN_X=1 exec xvfb-run -a -s "-screen 0 640x480x24" "$0" "$BUILD_DIR" "$SECONDS_OF_PLAY"
fi
[ -x "$BUILD_DIR/gravewhirl" ] || { echo "measure: no $BUILD_DIR/gravewhirl"; exit 2; }

. "$(dirname "$0")/window_game.sh"
game_copy
PID=""
cleanup() {
  [ -n "$PID" ] && kill "$PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe

die() { echo "measure: $1"; exit 2; }

# Time the hypervisor gave to others while this machine's CPUs wanted it:
# on a crowded host it makes every figure below worse.
steal_ticks() { awk '/^cpu / { print $9 }' /proc/stat; }

# Exec to the first presented frame: one cold start, then three warm ones.
start_game
stop_game
logged=""
outside=""
for _ in 1 2 3; do
  rm -f "$LOG"
  t0=$(now_ms)
  "$GAME" >"$WORK/stdout.txt" 2>&1 &
  PID=$!
  while ! grep -q "first frame presented" "$LOG" 2>/dev/null; do
    kill -0 "$PID" 2>/dev/null || die "the game ended at start"
    sleep 0.002
  done
  t1=$(now_ms)
  logged="$logged $(sed -n 's/.*first frame presented \([0-9]*\) ms.*/\1/p' "$LOG" | head -n 1)"
  outside="$outside $((t1 - t0))"
  stop_game
done
first_logged=$(median3 $logged)
first_outside=$(median3 $outside)

start_game
renderer=$(sed -n 's/.*GL renderer: \([^<]*\).*/\1/p' "$LOG" | head -n 1)
enter_battle "$WID"

hz=$(getconf CLK_TCK)
ticks0=$(cpu_ticks "$PID")
steal0=$(steal_ticks)
t0=$(now_ms)
fps_samples=""
for _ in $(seq 1 "$SECONDS_OF_PLAY"); do
  sleep 1
  kill -0 "$PID" 2>/dev/null || die "the game ended during play"
  title=$(xdotool getwindowname "$WID" 2>/dev/null)
  fps_samples="$fps_samples $(echo "$title" | sed -n 's/.* - \([0-9.]*\) fps.*/\1/p')"
done
ticks1=$(cpu_ticks "$PID")
steal1=$(steal_ticks)
t1=$(now_ms)
hwm=$(peak_kb "$PID")
threads=$(awk '/^Threads/ { print $2 }' "/proc/$PID/status")
import -window root "$BUILD_DIR/measure_window.png" 2>/dev/null
stop_game

cpu=$(awk -v d="$((ticks1 - ticks0))" -v hz="$hz" -v ms="$((t1 - t0))" 'BEGIN { printf "%.3f", d / hz / (ms / 1000) }')
mb=$(awk -v kb="$hwm" 'BEGIN { printf "%.1f", kb / 1024 }')
fps_min=$(echo "$fps_samples" | tr ' ' '\n' | grep . | sort -n | head -n 1)
fps_mean=$(echo "$fps_samples" | tr ' ' '\n' | grep . | awk '{ s += $1; n++ } END { if (n) printf "%.1f", s / n }')

missed=0
verdict() {  # label value target ok
  if [ "$4" = 1 ]; then echo "  $1: $2 (target $3)"; else echo "  $1: $2 (target $3) MISSED"; missed=1; fi
}
echo "measure: renderer ${renderer:-?}, $threads threads, ${SECONDS_OF_PLAY} s of AUTOMATON VS AUTOMATON at FRAWLESS"
verdict "CPU" "$cpu s/s" "<= 0.30" "$(awk -v c="$cpu" 'BEGIN { print (c <= 0.30) ? 1 : 0 }')"
verdict "peak memory (VmHWM)" "$mb MB" "< 80" "$(awk -v m="$mb" 'BEGIN { print (m < 80) ? 1 : 0 }')"
verdict "frames per second" "mean ${fps_mean:-?}, lowest ${fps_min:-?} (per-second samples:$fps_samples)" "60" \
  "$(awk -v f="${fps_min:-0}" 'BEGIN { print (f >= 59.0) ? 1 : 0 }')"
verdict "first frame (logged, from process start)" "$first_logged ms, median of$logged" "<= 150" \
  "$(awk -v f="${first_logged:-9999}" 'BEGIN { print (f <= 150) ? 1 : 0 }')"
echo "  first frame (outside, exec to the log line): $first_outside ms, median of$outside"
steal=$(awk -v d="$((steal1 - steal0))" -v hz="$hz" -v ms="$((t1 - t0))" 'BEGIN { printf "%.2f", d / hz / (ms / 1000) }')
echo "  CPU time stolen from this machine by its host during play: $steal s/s (all CPUs)"
echo "  last screen: $BUILD_DIR/measure_window.png"
exit $missed
