#!/bin/sh
# Real-window check: starts BUILD_DIR/gravewhirl in an X server of its own
# (Xvfb), checks what the first screen shows, that a second instance is
# refused, toggles the screen mode twice, soft resets, then ends the game
# with Esc and requires a clean exit and a log.
#
#   tests/window_check.sh BUILD_DIR
#
# GW_UPDATE_REFERENCE=1 stores the screenshots as the new references.
set -u
BUILD_DIR=$(cd "${1:-build}" 2>/dev/null && pwd) || { echo "window check: FAIL (no build directory ${1:-build})"; exit 1; }
HERE=$(cd "$(dirname "$0")" && pwd)
REFERENCES="$HERE/reference"

if [ -z "${GW_WINDOW_CHECK_IN_X:-}" ]; then
  GW_WINDOW_CHECK_IN_X=1 exec xvfb-run -a -s "-screen 0 640x480x24" "$0" "$BUILD_DIR"
fi

GAME="$BUILD_DIR/gravewhirl"
WORK=$(mktemp -d)
PID=""
fail() {
  echo "window check: FAIL ($1)"
  [ -n "$PID" ] && kill "$PID" 2>/dev/null
  rm -rf "$WORK"
  exit 1
}

# Pixels differing beyond 1% fuzz between a screenshot and a reference PNG
# must not exceed the tolerance. A missing reference fails (or is written
# when GW_UPDATE_REFERENCE is set).
compare_screen() {  # shot.png reference-name tolerance
  ref="$REFERENCES/$2.png"
  if [ -n "${GW_UPDATE_REFERENCE:-}" ]; then
    cp "$1" "$ref" && echo "window check: reference $2 written"
    return 0
  fi
  [ -f "$ref" ] || { echo "window check: no reference $ref"; return 1; }
  diff=$(compare -metric AE -fuzz 1% "$1" "$ref" null: 2>&1) || true
  diff=${diff%% *}
  case "$diff" in ''|*[!0-9.e+]*) echo "window check: compare failed for $2: $diff"; return 1 ;; esac
  if [ "$(awk -v d="$diff" -v t="$3" 'BEGIN { print (d <= t) ? 1 : 0 }')" != 1 ]; then
    echo "window check: $2 differs in $diff pixels (tolerance $3)"
    return 1
  fi
  return 0
}

# A picture over the whole screen that is not a single colour.
not_blank() {  # shot.png
  size=$(identify -format '%wx%h' "$1") || return 1
  [ "$size" = "640x480" ] || { echo "window check: screenshot is $size"; return 1; }
  colours=$(identify -format '%k' "$1") || return 1
  [ "$colours" -gt 1 ] || { echo "window check: the screen is blank"; return 1; }
  return 0
}

[ -x "$GAME" ] || fail "no $GAME"
rm -f "$BUILD_DIR/system_log.html"
SDL_AUDIODRIVER=dummy "$GAME" >"$WORK/stdout.txt" 2>&1 &
PID=$!

WID=""
for _ in $(seq 1 100); do
  WID=$(xdotool search --name Gravewhirl 2>/dev/null | head -n 1)
  [ -n "$WID" ] && break
  kill -0 "$PID" 2>/dev/null || fail "the game ended before its window appeared"
  sleep 0.1
done
[ -n "$WID" ] || fail "no window named Gravewhirl within 10 s"

sleep 1
import -window root "$WORK/title.png" || fail "no screenshot"
not_blank "$WORK/title.png" || fail "first screen"
if [ -f "$REFERENCES/title.png" ] || [ -n "${GW_UPDATE_REFERENCE:-}" ]; then
  compare_screen "$WORK/title.png" title 3000 || fail "first screen"
fi

# A second instance is refused at once and leaves the first one's log alone.
LOG="$BUILD_DIR/system_log.html"
[ -f "$LOG" ] || fail "no $LOG while running"
cp "$LOG" "$WORK/log_before.html"
SDL_AUDIODRIVER=dummy timeout 5 "$GAME" >/dev/null 2>&1
SECOND=$?
[ "$SECOND" -eq 0 ] || fail "second instance: exit code $SECOND (124: still running after 5 s)"
cmp -s -n "$(wc -c <"$WORK/log_before.html")" "$WORK/log_before.html" "$LOG" || fail "the second instance changed the log"
[ "$(xdotool search --name Gravewhirl 2>/dev/null | wc -l)" -eq 1 ] || fail "more than one Gravewhirl window"

# Without a window manager the window only gets the keys once focused.
key() {
  xdotool windowfocus "$WID" 2>/dev/null
  xdotool key --clearmodifiers "$1" || fail "xdotool key $1"
  sleep 0.4
}
key F1
key F1
key F4
kill -0 "$PID" 2>/dev/null || fail "the game ended before Esc"
key Escape

for _ in $(seq 1 50); do
  kill -0 "$PID" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$PID" 2>/dev/null; then
  fail "the game did not end within 5 s of Esc"
fi
wait "$PID"
STATUS=$?
PID=""
[ "$STATUS" -eq 0 ] || fail "exit code $STATUS: $(tail -n 5 "$WORK/stdout.txt")"
[ -f "$BUILD_DIR/system_log.html" ] || fail "no $BUILD_DIR/system_log.html"
rm -rf "$WORK"
echo "window check: PASS"
