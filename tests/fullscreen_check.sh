#!/bin/sh
# Full screen without a window manager: in an X server of its own (Xvfb,
# a 1024x768 screen, no window manager) the game's window stays 640x480
# whatever SDL is told, and the whole 4:3 picture must show in it. The
# title screen's bright parts (logo and menu) seen in the window are
# compared with those of the windowed start after F1, after F1 again, and
# in a start with full screen asked for by gwcfg.dat. On a screen smaller
# than the window (320x240, an X server of the check's own) the window lies
# inside the screen and shows the whole picture, scaled, before and after F1.
#
#   tests/fullscreen_check.sh BUILD_DIR
set -u
BUILD_DIR=$(cd "${1:-build}" 2>/dev/null && pwd) || { echo "fullscreen check: FAIL (no build directory ${1:-build})"; exit 1; }
if [ -z "${GW_FULLSCREEN_CHECK_IN_X:-}" ]; then
  GW_FULLSCREEN_CHECK_IN_X=1 exec timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$BUILD_DIR"
fi
[ -x "$BUILD_DIR/gravewhirl" ] || { echo "fullscreen check: FAIL (no $BUILD_DIR/gravewhirl)"; exit 1; }

# The game runs from a copy beside the data: its settings file is its own.
HERE=$(cd "$(dirname "$0")" && pwd)
PID=""
XPID=""
fail() {
  echo "fullscreen check: FAIL ($1)"
  exit 1
}
die() { fail "$1"; }
# shellcheck source=bench/window_game.sh
. "$HERE/../bench/window_game.sh"
# shellcheck source=tests/own_xvfb.sh
. "$HERE/own_xvfb.sh"
game_copy
cleanup() {
  [ -n "$PID" ] && kill "$PID" 2>/dev/null
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1

# The window's part of the screen (kept in WORK/window.png) as white where
# it is bright (the logo and the menu's letters), black elsewhere (clouds,
# backdrop); sets GEOMETRY.
bright_window() {  # out.png
  eval "$(xdotool getwindowgeometry --shell "$WID")"
  GEOMETRY="${WIDTH}x${HEIGHT}+${X}+${Y}"
  import -window root "$WORK/screen.png" || fail "no screenshot"
  convert "$WORK/screen.png" -crop "$GEOMETRY" +repage "$WORK/window.png"
  convert "$WORK/window.png" -colorspace gray -threshold 75% "$1"
}

# Shoots until the window's bright parts match the reference, for at most
# about 6 s (fades, a slow machine); fails with what it saw otherwise.
expect_title() {  # what
  for _ in $(seq 1 30); do
    bright_window "$WORK/now.png"
    diff=$(compare -metric AE "$WORK/now.png" "$WORK/reference.png" null: 2>&1) || true
    diff=${diff%% *}
    case "$diff" in '' | *[!0-9.e+]*) diff=999999 ;; esac
    if [ "$(awk -v d="$diff" -v t="$TOLERANCE" 'BEGIN { print (d <= t) ? 1 : 0 }')" = 1 ]; then
      echo "fullscreen check: PASS $1 (window $GEOMETRY, $diff of $BRIGHT bright pixels differ)"
      return
    fi
    sleep 0.2
  done
  cp "$WORK/screen.png" "$BUILD_DIR/fullscreen_check_failed.png" 2>/dev/null
  fail "$1: $diff of $BRIGHT bright pixels differ in window $GEOMETRY (tolerance $TOLERANCE; screen kept as $BUILD_DIR/fullscreen_check_failed.png)"
}

# The reference: the title in a window, once its fade-in is over.
start_game
sleep 3
bright_window "$WORK/reference.png"
cp "$WORK/window.png" "$WORK/reference_window.png"
# The bright pixels of the reference and the tolerance of a comparison.
count_bright() {
  BRIGHT=$(convert "$WORK/reference.png" -format "%[fx:int(mean*w*h+0.5)]" info:)
  TOLERANCE=$((BRIGHT / 5))
}
count_bright
[ "$BRIGHT" -ge 2000 ] || fail "the title shows no logo or menu ($BRIGHT bright pixels)"
press "$WID" F1
sleep 1
expect_title "F1: full screen"
press "$WID" F1
sleep 1
expect_title "F1 again: a window"
stop_game

# fullScreen = 1, the pads' and volumes' defaults (44 bytes, little-endian).
int32() { printf "\\$(printf %03o "$1")\\000\\000\\000"; }
{
  int32 1
  for _ in 1 2; do int32 0; int32 1; int32 2; int32 3; done
  int32 100
  int32 80
} >"$WORK/gwcfg.dat"
[ "$(wc -c <"$WORK/gwcfg.dat")" -eq 44 ] || fail "settings file not written"
start_game
sleep 3
expect_title "a start in full screen"
stop_game
rm "$WORK/gwcfg.dat"

# The window on a 320x240 screen: inside it, the whole title in it.
inside_screen() {  # what
  eval "$(xdotool getwindowgeometry --shell "$WID")"
  if [ "$X" -lt 0 ] || [ "$Y" -lt 0 ] || [ $((X + WIDTH)) -gt 320 ] || [ $((Y + HEIGHT)) -gt 240 ]; then
    fail "$1: the window ${WIDTH}x${HEIGHT} at $X,$Y is not inside the 320x240 screen"
  fi
}
OWN_SCREEN=320x240x24 own_xvfb || fail "no 320x240 X server: $(cat "$WORK/xvfb.txt")"
export DISPLAY=$OWN_DISPLAY
# The reference as the game scales it: each pixel the mean of the four it covers.
convert "$WORK/reference_window.png" -filter box -resize 320x240! -colorspace gray -threshold 75% "$WORK/reference.png"
count_bright
start_game
inside_screen "a start on a small screen"
sleep 3
expect_title "a start on a 320x240 screen"
press "$WID" F1
sleep 1
inside_screen "F1 on a small screen"
expect_title "F1 on a 320x240 screen"
stop_game
echo "fullscreen check: PASS"
