#!/bin/sh
# Clipboard check: a large text on the X clipboard survives the circuit
# editor byte for byte, and the game keeps its frame rate while it is there.
# In an X server of its own (Xvfb), with xclip serving the texts:
#   1. 1 MB of text (not a circuit text) put on the clipboard on the title,
#      then the game stays in CLIPBOARD GHOST;
#   2. 10 MB starting like a circuit text ("F9 ") put while the editor is
#      shown; after the stay PASTE FROM CLIPBOARD into side 1 must set its
#      values (all 9) and leave the clipboard as it was;
#   3. an owner that leaves every request unanswered for its first 3 s
#      (tests/tools/silent_clipboard_owner) holds "F1 ...": the game must ask
#      again, and PASTE then sets side 1's values to 1.
# After each stay xclip must read back exactly the text put, and the frame
# rate in the window title must have averaged at least MIN_FPS.
#
#   tests/clipboard_check.sh BUILD_DIR [SECONDS_PER_STAY]
set -u
BUILD_DIR=$(cd "${1:-build}" 2>/dev/null && pwd) || { echo "clipboard check: FAIL (no build directory ${1:-build})"; exit 1; }
STAY=${2:-60}
HERE=$(cd "$(dirname "$0")" && pwd)
REFERENCES="$HERE/reference"
MIN_FPS=55

if [ -z "${GW_CLIPBOARD_CHECK_IN_X:-}" ]; then
  GW_CLIPBOARD_CHECK_IN_X=1 exec xvfb-run -a -s "-screen 0 640x480x24" "$0" "$BUILD_DIR" "$STAY"
fi

GAME="$BUILD_DIR/gravewhirl"
WORK=$(mktemp -d)
PID=""
XCLIP=""
CHECK="clipboard check"
CHECK_FILE=clipboard_check
# shellcheck source=tests/xvfb_lib.sh
. "$HERE/xvfb_lib.sh"

# A text of exactly BYTES bytes: the first line, then numbered lines with
# ASCII and Japanese characters.
make_text() {  # file bytes first-line
  awk -v first="$3" -v bytes="$2" 'BEGIN {
    print first
    for (n = 0; total < bytes; ++n) {
      line = sprintf("%08d gravewhirl clipboard ゴースト回路 0123456789 abcdefghijklmnopqrstuvwxyz", n)
      print line
      total += length(line) + 1
    }
  }' | head -c "$2" >"$1"
  [ "$(wc -c <"$1")" -eq "$2" ] || fail "could not write a text of $2 bytes"
}

# Stays SECONDS with the game, reading the frame rate from its window title
# once a second; fails when the average is below MIN_FPS.
stay() {  # seconds what
  : >"$WORK/fps.txt"
  n=$1
  while [ "$n" -gt 0 ]; do
    alive "during $2"
    xdotool getwindowname "$WID" 2>/dev/null | sed -n 's/^Gravewhirl - \([0-9.]*\) fps$/\1/p' >>"$WORK/fps.txt"
    sleep 1
    n=$((n - 1))
  done
  samples=$(wc -l <"$WORK/fps.txt")
  [ "$samples" -gt 0 ] || fail "no frame rate in the window title during $2"
  average=$(awk '{ sum += $1 } END { printf "%.1f", sum / NR }' "$WORK/fps.txt")
  [ "$(awk -v a="$average" -v m="$MIN_FPS" 'BEGIN { print (a >= m) ? 1 : 0 }')" = 1 ] ||
    fail "$average frames a second on average during $2 (at least $MIN_FPS wanted)"
  echo "clipboard check: $average frames a second on average during $2"
}

# The clipboard must hold exactly the file's bytes.
same_clipboard() {  # file what
  timeout 30 xclip -o -selection clipboard >"$WORK/back.txt" 2>/dev/null ||
    fail "xclip could not read the clipboard back after $2"
  cmp -s "$1" "$WORK/back.txt" ||
    fail "the clipboard changed during $2: $(wc -c <"$WORK/back.txt") bytes read back, $(wc -c <"$1") put"
}

MB=1048576
make_text "$WORK/1mb.txt" "$MB" "gravewhirl 1 MB"
make_text "$WORK/10mb.txt" $((10 * MB)) "F9 gravewhirl 10 MB"

# --- Start --------------------------------------------------------------------
[ -x "$GAME" ] || fail "no $GAME"
rm -f "$BUILD_DIR"/clipboard_check_*.png
start_game
wait_screen title 300 outline 10% || fail "the first screen is not the title"

# --- 1. 1 MB, then the editor -------------------------------------------------
put_clipboard_file "$WORK/1mb.txt" || fail "xclip could not put 1 MB on the clipboard"
key Down 2         # from VERSUS to CLIPBOARD GHOST
key z              # the editor 60 frames later
# The menu as it opens, PASTE FROM CLIPBOARD dimmed: the text is no circuit
# text. Side 0's character chip and name are blanked (the reference was shot
# after a versus battle, which picks side 0's character).
wait_screen editor 1000 plain 0,380,159,479 || fail "no circuit editor menu"
stay "$STAY" "$STAY s in the editor with 1 MB on the clipboard"
same_clipboard "$WORK/1mb.txt" "$STAY s in the editor"
pass "1 MB kept through $STAY s in the editor"

# --- 2. 10 MB while the editor is shown, then PASTE ---------------------------
put_clipboard_file "$WORK/10mb.txt" || fail "xclip could not put 10 MB on the clipboard"
stay "$STAY" "$STAY s in the editor with 10 MB on the clipboard"
same_clipboard "$WORK/10mb.txt" "$STAY s in the editor"
pass "10 MB kept through $STAY s in the editor"

key Right          # side 1, on CIRCUIT SETTING
# Side 1's circuit setting page: "F9" gives every value 9.
paste_then_setting 5 editor_setting "PASTE did not take the 10 MB text's circuit"
same_clipboard "$WORK/10mb.txt" "the paste"
pass "pasted from 10 MB, the clipboard unchanged"

# --- 3. An owner silent at first ----------------------------------------------
key x              # back to the menu, on CIRCUIT SETTING
kill "$XCLIP" 2>/dev/null
# cleanup ends the owner as it ends xclip
"$BUILD_DIR/silent_clipboard_owner" "F1 gravewhirl silent owner" 3 >"$WORK/owner.txt" 2>&1 &
XCLIP=$!
answered=""
for _ in $(seq 1 100); do
  kill -0 "$XCLIP" 2>/dev/null || fail "the silent owner ended: $(cat "$WORK/owner.txt")"
  grep -q '^answered' "$WORK/owner.txt" && { answered=1; break; }
  sleep 0.1
done
[ -n "$answered" ] || fail "the game did not ask the clipboard's silent owner again within 10 s"
sleep 0.5
paste_then_setting 5 editor_setting_1 "PASTE did not take the silent owner's circuit"
pass "pasted from an owner that was silent at first"

# --- End ----------------------------------------------------------------------
quit_game
pass "Esc: exit code 0"
cleanup
echo "clipboard check: PASS"
