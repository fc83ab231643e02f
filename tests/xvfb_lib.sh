# Helpers shared by the checks that play the game in an X server of its own
# (Xvfb) with xdotool, as a person would. Sourced; the script sets
#   CHECK       its name in messages ("window check"),
#   CHECK_FILE  the prefix of the screenshots it keeps in BUILD_DIR,
#   BUILD_DIR, REFERENCES (the reference screenshots), WORK (a scratch
#   directory), PID and WID (the game and its window, set by start_game),
#   XCLIP (the xclip serving put_clipboard's text).

# Ends what the check started and removes its scratch directory.
cleanup() {
  [ -n "$XCLIP" ] && kill "$XCLIP" 2>/dev/null
  [ -n "$PID" ] && kill "$PID" 2>/dev/null
  rm -rf "$WORK"
}
# Reports a failure with the game's last output, cleans up and exits.
fail() {
  echo "$CHECK: FAIL ($1)"
  if [ -n "$PID" ] && [ -f "$WORK/stdout.txt" ]; then
    tail -n 5 "$WORK/stdout.txt" | sed 's/^/  game: /'
  fi
  cleanup
  exit 1
}
pass() { echo "$CHECK: PASS $1"; }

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
    *) echo "$CHECK: unknown picture kind $kind" >&2; return 1 ;;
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
    [ "$colours" -ge 5 ] || { echo "$CHECK: $what: only $colours colours in $r"; return 1; }
  done
  return 0
}

# The number of pixels differing beyond 1% fuzz between the prepared
# screenshot and the prepared reference.
screen_diff() {  # shot.png reference-name kind args...
  shot=$1 name=$2
  shift 2
  ref="$REFERENCES/$name.png"
  [ -f "$ref" ] || { echo "$CHECK: no reference $ref" >&2; return 1; }
  prepare "$shot" "$WORK/$name.shot.png" "$@" || return 1
  prepare "$ref" "$WORK/$name.ref.png" "$@" || return 1
  diff=$(compare -metric AE -fuzz 1% "$WORK/$name.shot.png" "$WORK/$name.ref.png" null: 2>&1) || true
  diff=${diff%% *}
  case "$diff" in ''|*[!0-9.e+]*) echo "$CHECK: compare failed for $name: $diff" >&2; return 1 ;; esac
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
    cp "$WORK/$name.png" "$REFERENCES/$name.png" && touch "$WORK/$name.written" && echo "$CHECK: reference $name written"
  fi
  tries=0
  while :; do
    import -window root "$WORK/$name.png" || fail "no screenshot $name"
    diff=$(screen_diff "$WORK/$name.png" "$name" "$@") || return 1
    if [ "$(awk -v d="$diff" -v t="$tolerance" 'BEGIN { print (d <= t) ? 1 : 0 }')" = 1 ]; then
      echo "$CHECK: $name: $diff pixels differ (tolerance $tolerance)"
      not_blank "$WORK/$name.png"
      return
    fi
    tries=$((tries + 1))
    if [ "$tries" -ge 20 ]; then
      echo "$CHECK: $name: $diff pixels differ (tolerance $tolerance)"
      cp "$WORK/$name.png" "$BUILD_DIR/${CHECK_FILE}_$name.png" 2>/dev/null &&
        echo "$CHECK: screenshot kept as $BUILD_DIR/${CHECK_FILE}_$name.png"
      return 1
    fi
    sleep 0.1
  done
}

# A picture over the whole screen that is not a single colour.
not_blank() {  # shot.png
  size=$(identify -format '%wx%h' "$1") || return 1
  [ "$size" = "640x480" ] || { echo "$CHECK: screenshot is $size"; return 1; }
  colours=$(identify -format '%k' "$1") || return 1
  [ "$colours" -gt 1 ] || { echo "$CHECK: the screen is blank"; return 1; }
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

# Puts the contents of a file on the clipboard (xclip keeps serving it) and
# waits until xclip reads it back unchanged.
put_clipboard_file() {  # file
  [ -n "$XCLIP" ] && kill "$XCLIP" 2>/dev/null
  xclip -quiet -i -selection clipboard <"$1" >/dev/null 2>&1 &
  XCLIP=$!
  for _ in $(seq 1 20); do
    timeout 20 xclip -o -selection clipboard >"$WORK/clipboard.out" 2>/dev/null && cmp -s "$1" "$WORK/clipboard.out" && return 0
    sleep 0.1
  done
  return 1
}

# In the circuit editor's menu, DOWNS entries down to PASTE FROM CLIPBOARD:
# paste, then on to CIRCUIT SETTING (past LOAD FROM FILE and PLAY) and open
# it; the page must match the reference (the swaying page arrows blanked).
paste_then_setting() {  # downs reference what
  key Down "$1"
  key z
  sleep 0.3
  key Down 3
  key z
  wait_screen "$2" 20 plain 24,60,60,84 500,60,536,84 || fail "$3"
}

# --- The game -----------------------------------------------------------------
# Starts BUILD_DIR/gravewhirl, its output in WORK/stdout.txt, and waits for
# its window.
start_game() {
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
}

# Ends the game with Esc; it must end within 5 s with exit code 0 and leave
# its log.
quit_game() {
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
}

