#!/bin/sh
# A second instance and a start without audio, real backend, in an X server
# (run it under xvfb-run; it starts one itself when DISPLAY is unset):
# - with the game running, a second start exits at once, non-zero, with a
#   line saying why, and leaves the first one running, with its window and
#   its log untouched;
# - with SDL_AUDIODRIVER naming no driver, the game runs silent and its
#   system_log.html says so.
# The game runs from a copy of BUILD_DIR/gravewhirl in a scratch directory
# (its log, lock and files go beside the executable).
#
#   tests/instance_audio.sh BUILD_DIR
set -u
BUILD_DIR=$(cd "${1:-build}" 2>/dev/null && pwd) || { echo "instance audio: FAIL (no build directory ${1:-build})"; exit 1; }
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 640x480x24" "$0" "$BUILD_DIR"
fi
[ -x "$BUILD_DIR/gravewhirl" ] || { echo "instance audio: FAIL (no $BUILD_DIR/gravewhirl)"; exit 1; }

WORK=$(mktemp -d)
PID=""
XPID=""
# shellcheck source=tests/own_xvfb.sh
. "$(dirname "$0")/own_xvfb.sh"
cleanup() {
  [ -n "$PID" ] && kill "$PID" 2>/dev/null
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() {
  echo "instance audio: FAIL ($1)"
  [ -f "$LOG" ] && sed -e 's/<[^>]*>//g' "$LOG" | tail -n 5
  exit 1
}
cp "$BUILD_DIR/gravewhirl" "$WORK/"
ln -s "$BUILD_DIR/data" "$WORK/data"
ln -s "$BUILD_DIR/data.bin" "$WORK/data.bin"
mkdir "$WORK/circuitdata"
GAME="$WORK/gravewhirl"
LOG="$WORK/system_log.html"

# Starts the game in the background (audio driver $1); waits for its first
# presented frame.
start_game() {
  rm -f "$LOG"
  SDL_AUDIODRIVER="$1" "$GAME" >"$WORK/stdout.txt" 2>&1 &
  PID=$!
  await_first_frame "with audio driver $1"
}

# Esc to the game's window; it must end with status 0.
end_game() {
  wid=$(xdotool search --pid "$PID" --name Gravewhirl 2>/dev/null | head -n 1)
  [ -n "$wid" ] || fail "no window of process $PID"
  xdotool windowfocus "$wid" 2>/dev/null
  xdotool key --window "$wid" Escape 2>/dev/null || xdotool key Escape
  await_end 5 "of Esc"
  [ "$status" -eq 0 ] || fail "exit status $status"
}

windows() { xdotool search --name Gravewhirl 2>/dev/null | wc -l; }

# A second instance.
start_game dummy
sleep 0.5
cp "$LOG" "$WORK/log_before.html"
before=$(date +%s%N)
SDL_AUDIODRIVER=dummy timeout 5 "$GAME" >/dev/null 2>"$WORK/second.txt"
second=$?
after=$(date +%s%N)
[ "$second" -ne 124 ] || fail "the second instance was still running after 5 s"
[ "$second" -ne 0 ] || fail "the second instance ended with status 0"
grep -q "^Gravewhirl: cannot start: another Gravewhirl is running" "$WORK/second.txt" ||
  fail "the second instance did not say why it ended: $(cat "$WORK/second.txt")"
ms=$(( (after - before) / 1000000 ))
sleep 0.5
kill -0 "$PID" 2>/dev/null || fail "the first instance ended when the second started"
[ "$(windows)" -eq 1 ] || fail "$(windows) Gravewhirl windows"
cmp -s -n "$(wc -c <"$WORK/log_before.html")" "$WORK/log_before.html" "$LOG" || fail "the second instance changed the log"
end_game
echo "instance audio: second instance refused in $ms ms (exit status $second), the first ran on"

# No audio device.
start_game no-such-audio-driver
sleep 1
kill -0 "$PID" 2>/dev/null || fail "the game ended without audio"
grep -q "audio: no device" "$LOG" || fail "the log does not say that there is no audio device"
grep -q "runs silent" "$LOG" || fail "the log does not say that the game runs silent"
end_game
# The display lost: the game ends by itself, without aborting, and its log
# says so.
own_xvfb || fail "no X server of its own: $(tail -n 3 "$WORK/xvfb.txt")"
OUTER_DISPLAY=$DISPLAY
DISPLAY=$OWN_DISPLAY
start_game dummy
DISPLAY=$OUTER_DISPLAY
sleep 0.5
kill "$XPID"
wait "$XPID" 2>/dev/null
XPID=""
await_end 5 "of losing its display"
[ "$status" -lt 128 ] || fail "the game died of signal $((status - 128)) when its display was lost"
[ "$status" -ne 0 ] || fail "the game ended with status 0 when its display was lost"
grep -q "display lost" "$LOG" || fail "the log does not say that the display was lost"
echo "instance audio: display lost, the game ended with status $status"

echo "instance audio: PASS"
