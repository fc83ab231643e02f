#!/bin/sh
# Real-window check: starts BUILD_DIR/gravewhirl in an X server of its own
# (Xvfb) and plays it with xdotool keys, as a person would:
#   1. the first screen is the title; a second instance is refused; F1
#      twice, then F4 brings the title back as it started;
#   2. title -> VERSUS -> 1P VS AUTOMATON -> the battle at "READY TO PLAY",
#      A starts it, a few shots, D pauses, RETURN TO TITLE; then SEQUENCE
#      opens the character select, B goes back to the title;
#   3. CLIPBOARD GHOST: COPY TO CLIPBOARD of side 0 read with xclip, a text
#      put on the clipboard with xclip and pasted into side 1, side 1 copied
#      back in its canonical form;
# then ends the game with Esc and requires exit code 0 and a log.
#
#   tests/window_check.sh BUILD_DIR
#
# GW_UPDATE_REFERENCE=1 stores the screenshots as the new references in
# tests/reference/ (look at them before keeping them).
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
XCLIP=""
TAG=" #gravewhirl "

cleanup() {
  [ -n "$XCLIP" ] && kill "$XCLIP" 2>/dev/null
  [ -n "$PID" ] && kill "$PID" 2>/dev/null
  rm -rf "$WORK"
}
fail() {
  echo "window check: FAIL ($1)"
  if [ -n "$PID" ] && [ -f "$WORK/stdout.txt" ]; then
    tail -n 5 "$WORK/stdout.txt" | sed 's/^/  game: /'
  fi
  cleanup
  exit 1
}
pass() { echo "window check: PASS $1"; }

# --- Pictures ---------------------------------------------------------------
# The screens change from run to run (the title's pulsing background and
# turning clouds, the battle's moving backdrop and random NEXT pieces, the
# random colour scheme of the character select), so a screenshot and its
# reference are both turned into a picture that keeps what must stay, then
# compared. Kinds, each followed by rectangles x0,y0,x1,y1 to blank:
#   plain: the picture itself (fixed colours: the circuit editor);
#   outline T: the places where the brightness changes by more than T within
#     a pixel: text, logo, boxes and sprites, not soft clouds or a dim
#     backdrop;
#   bright T: the pixels brighter than T: white text over a dim backdrop;
#   shape X,Y: white wherever the colour differs from the one at X,Y (the
#     plain background), black elsewhere: the layout whatever the colours.
prepare() {  # in.png out.png kind [T | X,Y] rectangles...
  in=$1 out=$2 kind=$3
  shift 3
  case "$kind" in
    plain) set -- "$@" ;;
    outline | bright) threshold=$1; shift ;;
    shape) at=$1; shift ;;
    *) echo "window check: unknown picture kind $kind" >&2; return 1 ;;
  esac
  rectangles=$*
  case "$kind" in
    plain) set -- ;;
    outline) set -- -colorspace gray -morphology Edge Diamond:1 -threshold "$threshold" ;;
    bright) set -- -colorspace gray -threshold "$threshold" ;;
    shape)
      background=$(convert "$in" -format "%[pixel:p{$at}]" info:) || return 1
      set -- \( +clone -fill "$background" -colorize 100 \) -compose difference -composite \
        -colorspace gray -threshold 3%
      ;;
  esac
  set -- "$@" -fill black
  for r in $rectangles; do
    set -- "$@" -draw "rectangle $(printf '%s' "$r" | sed 's/^\([0-9]*,[0-9]*\),/\1 /')"
  done
  convert "$in" "$@" "$out"
}

# Every rectangle of the screenshot holds a picture, not a plain colour.
busy() {  # shot.png what rectangles...
  shot=$1 what=$2
  shift 2
  for r in "$@"; do
    geometry=$(printf '%s' "$r" | awk -F, '{ printf "%dx%d+%d+%d", $3 - $1 + 1, $4 - $2 + 1, $1, $2 }')
    colours=$(convert "$shot" -crop "$geometry" +repage -format '%k' info:) || return 1
    [ "$colours" -ge 5 ] || { echo "window check: $what: only $colours colours in $r"; return 1; }
  done
  return 0
}

# The number of pixels differing beyond 1% fuzz between the prepared
# screenshot and the prepared reference.
screen_diff() {  # shot.png reference-name kind args...
  shot=$1 name=$2
  shift 2
  ref="$REFERENCES/$name.png"
  [ -f "$ref" ] || { echo "window check: no reference $ref" >&2; return 1; }
  prepare "$shot" "$WORK/$name.shot.png" "$@" || return 1
  prepare "$ref" "$WORK/$name.ref.png" "$@" || return 1
  diff=$(compare -metric AE -fuzz 1% "$WORK/$name.shot.png" "$WORK/$name.ref.png" null: 2>&1) || true
  diff=${diff%% *}
  case "$diff" in ''|*[!0-9.e+]*) echo "window check: compare failed for $name: $diff" >&2; return 1 ;; esac
  echo "$diff"
}

# Shoots the screen until the difference is within the tolerance, for at most
# about 5 s, so that fades and a slow machine do not matter; a screen that
# never matches is kept in BUILD_DIR for a look. With GW_UPDATE_REFERENCE
# set, the screen is shot once after 2 s and becomes the reference (the
# first time its name comes up in the run).
wait_screen() {  # name tolerance kind args...
  name=$1 tolerance=$2
  shift 2
  if [ -n "${GW_UPDATE_REFERENCE:-}" ] && [ ! -f "$WORK/$name.written" ]; then
    sleep 2
    shot "$name"
    cp "$WORK/$name.png" "$REFERENCES/$name.png" && touch "$WORK/$name.written" && echo "window check: reference $name written"
  fi
  tries=0
  while :; do
    import -window root "$WORK/$name.png" || fail "no screenshot $name"
    diff=$(screen_diff "$WORK/$name.png" "$name" "$@") || return 1
    if [ "$(awk -v d="$diff" -v t="$tolerance" 'BEGIN { print (d <= t) ? 1 : 0 }')" = 1 ]; then
      echo "window check: $name: $diff pixels differ (tolerance $tolerance)"
      not_blank "$WORK/$name.png"
      return
    fi
    tries=$((tries + 1))
    if [ "$tries" -ge 20 ]; then
      echo "window check: $name: $diff pixels differ (tolerance $tolerance)"
      cp "$WORK/$name.png" "$BUILD_DIR/window_check_$name.png" 2>/dev/null &&
        echo "window check: screenshot kept as $BUILD_DIR/window_check_$name.png"
      return 1
    fi
    sleep 0.1
  done
}

# A picture over the whole screen that is not a single colour.
not_blank() {  # shot.png
  size=$(identify -format '%wx%h' "$1") || return 1
  [ "$size" = "640x480" ] || { echo "window check: screenshot is $size"; return 1; }
  colours=$(identify -format '%k' "$1") || return 1
  [ "$colours" -gt 1 ] || { echo "window check: the screen is blank"; return 1; }
  return 0
}

shot() {  # name
  import -window root "$WORK/$1.png" || fail "no screenshot $1"
  not_blank "$WORK/$1.png" || fail "screenshot $1"
}

# --- Keys -------------------------------------------------------------------
# Without a window manager the window only gets the keys once focused. The
# game reads key states once a frame, so a key is held for a few frames.
alive() { kill -0 "$PID" 2>/dev/null || fail "the game ended ($1)"; }
key() {  # keysym [count]
  n=${2:-1}
  while [ "$n" -gt 0 ]; do
    alive "before key $1"
    xdotool windowfocus "$WID" 2>/dev/null
    xdotool keydown "$1" || fail "xdotool keydown $1"
    sleep 0.1
    xdotool keyup "$1" || fail "xdotool keyup $1"
    sleep 0.15
    n=$((n - 1))
  done
}
# F1 and F4 are read as key messages; the check sent them this way before.
function_key() {
  alive "before $1"
  xdotool windowfocus "$WID" 2>/dev/null
  xdotool key --clearmodifiers "$1" || fail "xdotool key $1"
  sleep 0.4
}

# --- Clipboard ----------------------------------------------------------------
# The game serves its clipboard text itself, so it keeps running while xclip
# reads it.
clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null; }
put_clipboard() {  # text
  [ -n "$XCLIP" ] && kill "$XCLIP" 2>/dev/null
  printf '%s' "$1" | xclip -quiet -i -selection clipboard >/dev/null 2>&1 &
  XCLIP=$!
  for _ in $(seq 1 20); do
    [ "$(clipboard)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# --- Start ------------------------------------------------------------------
[ -x "$GAME" ] || fail "no $GAME"
rm -f "$BUILD_DIR/system_log.html" "$BUILD_DIR"/window_check_*.png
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

# --- 1. The title, a second instance, F1, F4 ----------------------------------
# The title as it opens: logo at its home place, the main menu with the
# cursor box on VERSUS. Compared as outlines, which keep the logo, the six
# entries and the cursor box but not the pulsing, turning background.
wait_screen title 300 outline 10% || fail "the first screen is not the title"
pass "title shown"

# A second instance is refused at once and leaves the first one's log alone.
LOG="$BUILD_DIR/system_log.html"
[ -f "$LOG" ] || fail "no $LOG while running"
cp "$LOG" "$WORK/log_before.html"
SDL_AUDIODRIVER=dummy timeout 5 "$GAME" >/dev/null 2>&1
SECOND=$?
[ "$SECOND" -ne 0 ] && [ "$SECOND" -ne 124 ] || fail "second instance: exit code $SECOND (124: still running after 5 s)"
cmp -s -n "$(wc -c <"$WORK/log_before.html")" "$WORK/log_before.html" "$LOG" || fail "the second instance changed the log"
[ "$(xdotool search --name Gravewhirl 2>/dev/null | wc -l)" -eq 1 ] || fail "more than one Gravewhirl window"
pass "second instance refused"

# Full screen and back; then Down moves the cursor and kicks the logo, and
# F4 (soft reset) must bring the title back exactly as it opened.
function_key F1
function_key F1
WID=$(xdotool search --name Gravewhirl 2>/dev/null | head -n 1)
[ -n "$WID" ] || fail "no Gravewhirl window after F1 twice"
key Down
sleep 0.5
shot title_moved
MOVED=$(screen_diff "$WORK/title_moved.png" title outline 10%) || fail "title after Down"
[ "$(awk -v d="$MOVED" 'BEGIN { print (d > 1000) ? 1 : 0 }')" = 1 ] ||
  fail "Down changed only $MOVED pixels of the title (the keys do not reach the game)"
function_key F4
wait_screen title 300 outline 10% || fail "F4 did not bring the title back"
pass "F1 twice, F4 back to the title"

# --- 2. 1P VS AUTOMATON and the character select ------------------------------
key z              # VERSUS -> the versus sub-menu (on 1P VS 2P)
key Down           # 1P VS AUTOMATON
key z              # the leave: the battle 60 frames later, then the fade-in
# The battle waiting at "READY TO PLAY": the HUD with its starting values
# (STELLA 2.00, BREAKTHROUGH 24000 and 1400, SOL CHARGE and SPIRIT 0), the
# two fields, the character names and the pulsing READY TO PLAY / PUSH A.
# Outlines above 30% leave out the moving backdrop; blanked are the random
# NEXT pieces, the strips above the fields where the character sprites walk
# and the two twinkling sparks below SOL CHARGE.
wait_screen battle 300 outline 30% \
  240,56,303,167 336,56,399,167 24,16,232,95 408,16,616,95 262,306,290,334 350,306,378,334 || fail "no 1P VS AUTOMATON battle at READY TO PLAY"
pass "1P VS AUTOMATON battle at READY TO PLAY"

key z              # A: the countdown (121 frames), then play
sleep 2.3
key z 3            # a few GROUND SHOTs
key Left
key c              # an EXCITED SHOT
alive "during the battle"
key v              # D: pause
key Down           # RETURN TO TITLE
# The pause menu over the backdrop, the fields hidden: PAUSE, RETURN TO
# GAME, RETURN TO TITLE with the cursor on the last; its white text only.
wait_screen pause 40 bright 90% || fail "D and Down did not show the pause menu on RETURN TO TITLE"
pass "pause menu on RETURN TO TITLE"
key z              # back to the title, on the versus sub-menu
sleep 1.2
key x              # B: the main menu (cursor on VERSUS)
key Up             # SEQUENCE
key z              # the leave: the character select with one chooser
# The character select as SEQUENCE opens it, with one chooser. Its colours
# come from the random colour scheme, and so does how much of the cells, the
# gauges and the picture stands out from the background; so the comparison
# is of shapes against the plain background, with the 16 cells, the gauge
# panel with its chips and the character's picture blanked: what is left is
# the heading HEROIC DEAD SELECT, side 0's character name (THE UNNAMED 771,
# the versus battle's character) and an empty side 1 half. The blanked
# places must each hold a picture.
CELLS=""
for i in $(seq 0 15); do
  x=$((32 + 72 * (i % 8)))
  y=$((336 + 72 * (i / 8)))
  CELLS="$CELLS $x,$y,$((x + 63)),$((y + 63))"
done
PROFILE="16,72,303,143"
PICTURE="96,96,223,351"
# shellcheck disable=SC2086
wait_screen charselect 300 shape 620,200 $PROFILE $PICTURE $CELLS ||
  fail "no character select"
# shellcheck disable=SC2086
busy "$WORK/charselect.png" "character select" $PROFILE $PICTURE $CELLS || fail "character select without its pictures"
pass "character select"
key x              # B: back to the title (cursor on SEQUENCE)
sleep 1.2
alive "after the character select"

# --- 3. The circuit editor and the clipboard ------------------------------------
key Down 3         # CLIPBOARD GHOST
key z              # the editor 60 frames later
# The editor's menu in its fixed colours: the eight entries with the cursor
# on CIRCUIT SETTING of side 0 (PASTE FROM CLIPBOARD dimmed: the clipboard is
# empty), both sides' value columns, character chips and names.
wait_screen editor 1000 plain || fail "no circuit editor menu"
pass "circuit editor menu"

key Down 3         # COPY TO CLIPBOARD
key z
sleep 0.3
COPIED=$(clipboard) || fail "xclip could not read the clipboard after COPY TO CLIPBOARD"
case "$COPIED" in
  [0-9A-F][0-9]*"$TAG") ;;
  *) fail "COPY TO CLIPBOARD put '$COPIED' on the clipboard" ;;
esac
BODY=${COPIED%"$TAG"}
case "${BODY#??}" in *[!0-9A-Za-z]*) fail "COPY TO CLIPBOARD put '$COPIED' on the clipboard" ;; esac
pass "side 0 copied: '$COPIED'"

# Character 15 with every value 9, written the long way: index 0 (A) is set
# to 1, then to 9 again. Its canonical text is F9.
PASTED="F91A9A$TAG"
put_clipboard "$PASTED" || fail "xclip could not put '$PASTED' on the clipboard"
key Right          # side 1
key Down 2         # PASTE FROM CLIPBOARD
key z
sleep 0.3
key Down 3         # past LOAD FROM FILE and PLAY to CIRCUIT SETTING
key z
# Side 1's circuit setting page after the paste: every value of the page is
# 9 (one other digit differs in about 50 pixels). The swaying page arrows
# are blanked.
wait_screen editor_setting 20 plain 24,60,60,84 500,60,536,84 || fail "the paste did not set side 1's values"
key z              # back to the menu: the texts are rebuilt from the values
key Down 3         # COPY TO CLIPBOARD
key z
sleep 0.3
COPIED=$(clipboard) || fail "xclip could not read the clipboard after copying side 1"
[ "$COPIED" = "F9$TAG" ] || fail "side 1 copied back as '$COPIED', not 'F9$TAG'"
pass "pasted '$PASTED' into side 1, copied back '$COPIED'"

# --- End ----------------------------------------------------------------------
alive "before Esc"
xdotool windowfocus "$WID" 2>/dev/null
xdotool key --clearmodifiers Escape || fail "xdotool key Escape"

for _ in $(seq 1 50); do
  kill -0 "$PID" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$PID" 2>/dev/null; then
  fail "the game did not end within 5 s of Esc"
fi
wait "$PID"
STATUS=$?
GAME_PID=$PID
PID=""
[ "$STATUS" -eq 0 ] || fail "exit code $STATUS of game $GAME_PID: $(tail -n 5 "$WORK/stdout.txt")"
[ -f "$BUILD_DIR/system_log.html" ] || fail "no $BUILD_DIR/system_log.html"
pass "Esc: exit code 0, system_log.html written"
cleanup
echo "window check: PASS"
