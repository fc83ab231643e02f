#!/bin/sh
# Real-window check: starts BUILD_DIR/gravewhirl in an X server of its own
# (Xvfb) and plays it with xdotool keys, as a person would:
#   1. the first screen is the title; F1 twice, then F4 brings the title
#      back as it started (a second instance: tests/instance_audio.sh);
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
CHECK="window check"
CHECK_FILE=window_check
# shellcheck source=tests/xvfb_lib.sh
. "$HERE/xvfb_lib.sh"

# --- Start ------------------------------------------------------------------
[ -x "$GAME" ] || fail "no $GAME"
rm -f "$BUILD_DIR/system_log.html" "$BUILD_DIR"/window_check_*.png
start_game

# --- 1. The title, F1, F4 -----------------------------------------------------
# The title as it opens: logo at its home place, the main menu with the
# cursor box on VERSUS. Compared as outlines, which keep the logo, the six
# entries and the cursor box but not the pulsing, turning background.
wait_screen title 300 outline 10% || fail "the first screen is not the title"
pass "title shown"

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
# Side 1's circuit setting page after the paste: every value of the page is
# 9 (one other digit differs in about 50 pixels).
paste_then_setting 2 editor_setting "the paste did not set side 1's values"
key z              # back to the menu: the texts are rebuilt from the values
key Down 3         # COPY TO CLIPBOARD
key z
sleep 0.3
COPIED=$(clipboard) || fail "xclip could not read the clipboard after copying side 1"
[ "$COPIED" = "F9$TAG" ] || fail "side 1 copied back as '$COPIED', not 'F9$TAG'"
pass "pasted '$PASTED' into side 1, copied back '$COPIED'"

# --- End ----------------------------------------------------------------------
quit_game
pass "Esc: exit code 0, system_log.html written"
cleanup
echo "window check: PASS"
