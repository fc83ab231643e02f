#!/bin/sh
# How the real game starts and ends, in an X server of its own (Xvfb):
# - from a read-only game directory, as a plain user (nobody, when run as
#   root) and beside a stale lock file of another user, the game runs: it
#   says on standard error that it keeps no log, a failed save shows its
#   message box (or, where no box can be shown, puts its text on standard
#   error), Esc ends it with status 0; a second instance (as another user
#   where possible) is refused with status 1 and one line;
# - a start that cannot go on (no DISPLAY, a display with no server, no
#   OpenGL 3.3, a video driver SDL does not have) ends within a few seconds
#   with status 1 and one line on standard error that is also in the log;
#   so does one on a display that takes the connection and never answers,
#   past its 10 s deadline, and SIGTERM ends that start within 2 s;
# - without data/ and with data.bin missing, truncated, random bytes, a FIFO
#   or a directory, the start says why on standard error and in a message
#   box, and ends with status 1 once the box is closed;
# - SIGHUP, SIGQUIT and SIGTERM end the game as a quit does: the log closed,
#   status 128 + the signal, no core dump; SIGTERM ends it within 2 s, the
#   log closed, while its X server is stopped or a message box is open.
#
#   tests/startup_check.sh BUILD_DIR
set -u
BUILD_DIR=$(cd "${1:-build}" 2>/dev/null && pwd) || { echo "startup check: FAIL (no build directory ${1:-build})"; exit 1; }
[ -x "$BUILD_DIR/gravewhirl" ] || { echo "startup check: FAIL (no $BUILD_DIR/gravewhirl)"; exit 1; }
NAME=Gravewhirl

WORK=$(mktemp -d)
PID=""
XPID=""
LISTENER=""
# shellcheck source=tests/own_xvfb.sh
. "$(dirname "$0")/own_xvfb.sh"
cleanup() {
  [ -n "$PID" ] && kill "$PID" 2>/dev/null
  [ -n "$LISTENER" ] && kill "$LISTENER" 2>/dev/null
  [ -n "$XPID" ] && kill -CONT "$XPID" 2>/dev/null && kill "$XPID" 2>/dev/null
  chmod -R u+w "$WORK" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() {
  echo "startup check: FAIL ($1)"
  [ -f "$WORK/stderr.txt" ] && sed 's/^/  stderr: /' "$WORK/stderr.txt" | tail -n 5
  [ -f "$LOG" ] && sed -e 's/<[^>]*>//g' "$LOG" | tail -n 5 | sed 's/^/  log: /'
  [ -s "$WORK/xvfb.txt" ] && tail -n 3 "$WORK/xvfb.txt" | sed 's/^/  Xvfb: /'
  exit 1
}

# The game runs as a plain user where the check can make it one.
AS_USER=""
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  AS_USER="setpriv --reuid=nobody --regid=nogroup --clear-groups --"
fi

# A display number with no server: no lock, no socket, no abstract socket.
free_display() {
  n=$1
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] ||
    grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null; do
    n=$((n + 1))
  done
  echo "$n"
}

# Our own server (further Xvfb options in "$@"), open to every local user
# (the plain user has no cookie); sets XPID and DISPLAY once the game's user
# can open it.
start_x() {
  own_xvfb -ac "$@" || fail "no X server of its own"
  export DISPLAY=$OWN_DISPLAY
  for _ in $(seq 1 50); do
    $AS_USER xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "the display $DISPLAY of Xvfb cannot be opened${AS_USER:+ as nobody}"
}
stop_x() {
  kill "$XPID" 2>/dev/null
  wait "$XPID" 2>/dev/null
  XPID=""
}
start_x
export SDL_AUDIODRIVER=dummy

# The game with its data in a directory of its own, readable by everyone.
chmod 755 "$WORK"
DIR="$WORK/game"
mkdir "$DIR"
cp "$BUILD_DIR/gravewhirl" "$DIR/"
cp -RL "$BUILD_DIR/data" "$DIR/data"
cp -L "$BUILD_DIR/data.bin" "$DIR/data.bin"
mkdir "$DIR/circuitdata"
GAME="$DIR/gravewhirl"
LOG="$DIR/system_log.html"

if [ -n "$AS_USER" ]; then
  # A lock file left by another user's run, which a plain user cannot open.
  : >"$DIR/.gravewhirl.lock"
  chmod 600 "$DIR/.gravewhirl.lock"
fi

# Lines of ours on standard error.
our_lines() { grep -c "^$NAME: " "$WORK/stderr.txt"; }

# A window named $1 exactly (the message box's name is UTF-8, which
# xdotool's search by name does not match; its own name lookup does); with
# a second argument, a dialog (a message box, not the game's window).
window_named() {
  for w in $(xdotool search --class '' 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] || continue
    [ -z "${2:-}" ] || xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG || continue
    echo "$w"
    return 0
  done
  return 1
}

# The log says $1 (a fixed string) and is closed.
log_says() {
  sed -e 's/<[^>]*>//g' -e 's/&quot;/"/g' "$LOG" | grep -qF "$1" || fail "the log does not say \"$1\""
  tail -n 1 "$LOG" | grep -q "</html>" || fail "the log is not closed after \"$1\""
}

# Sets wid to the window found by the command "$@", within 10 s.
await_window() {
  for _ in $(seq 1 100); do
    wid=$("$@" 2>/dev/null | head -n 1)
    [ -n "$wid" ] && return 0
    if ! kill -0 "$PID" 2>/dev/null; then
      wait "$PID"
      status=$?
      PID=""
      fail "the game ended with status $status before its window ($*) appeared"
    fi
    sleep 0.1
  done
  fail "no window ($*) within 10 s"
}

key() {  # keysym: held for a few frames, the game reads key states once a frame
  xdotool windowfocus "$GAME_WINDOW" 2>/dev/null
  xdotool keydown "$1" && sleep 0.1 && xdotool keyup "$1"
  sleep 0.15
}

# --- 1. A read-only game directory, as a plain user -------------------------
chmod -R a-w "$DIR"
$AS_USER "$GAME" >/dev/null 2>"$WORK/stderr.txt" &
PID=$!
# Under a full parallel run the server has once refused the game's first
# connection while it answered xdotool; that start is tried again, once.
sleep 0.5
if ! kill -0 "$PID" 2>/dev/null && grep -q "cannot open the display" "$WORK/stderr.txt" &&
  $AS_USER xdotool getdisplaygeometry >/dev/null 2>&1; then
  wait "$PID"
  echo "startup check: the display refused the game's connection once; starting it again"
  $AS_USER "$GAME" >/dev/null 2>"$WORK/stderr.txt" &
  PID=$!
fi
await_window xdotool search --pid "$PID" --name "$NAME"
GAME_WINDOW=$wid
sleep 1
kill -0 "$PID" 2>/dev/null || fail "the game ended in a read-only directory"
[ -e "$LOG" ] && fail "a log appeared in the read-only directory"
grep -q "^$NAME: no log file: cannot write $LOG" "$WORK/stderr.txt" || fail "standard error does not say that there is no log"
[ "$(our_lines)" -eq 1 ] || fail "$(our_lines) lines of the game on standard error, not 1"
echo "startup check: runs from a read-only directory${AS_USER:+ as nobody}, no log, one line on standard error"

# A second instance, by another user where the first is nobody's.
SECOND_ERR="$WORK/second.txt"
timeout 10 "$GAME" >/dev/null 2>"$SECOND_ERR"
second=$?
[ "$second" -ne 124 ] || fail "the second instance was still running after 10 s"
[ "$second" -eq 1 ] || fail "the second instance ended with status $second, not 1"
[ "$(grep -c "^$NAME: cannot start: another $NAME is running" "$SECOND_ERR")" -eq 1 ] ||
  fail "the second instance said: $(cat "$SECOND_ERR")"
kill -0 "$PID" 2>/dev/null || fail "the first instance ended when the second started"
echo "startup check: second instance refused with status $second: $(grep "^$NAME: " "$SECOND_ERR")"

# OPTION (four down from VERSUS), then B leaves it and saves the settings:
# the save fails and says so in its message box.
for _ in 1 2 3 4; do key Down; done
key z
sleep 0.5
key x
await_window window_named test
BOX=$wid
sleep 0.5
xdotool windowfocus "$BOX" 2>/dev/null
xdotool key --window "$BOX" Return 2>/dev/null
for _ in $(seq 1 50); do
  window_named test >/dev/null || break
  sleep 0.1
done
window_named test >/dev/null && fail "the message box did not close on Return"
[ -e "$DIR/gwcfg.dat" ] && fail "gwcfg.dat appeared in the read-only directory"
echo "startup check: the failed save showed its message box"

key Escape
await_end 10 "of Esc"
[ "$status" -eq 0 ] || fail "Esc ended the game with status $status"
echo "startup check: Esc ended it with status 0"

# A server without the fonts of SDL's message box: the box cannot be shown,
# and its text goes to standard error instead of being lost.
if command -v zenity >/dev/null || command -v kdialog >/dev/null; then
  echo "startup check: a dialog tool is installed, the unshown message box is not checked"
else
  stop_x
  start_x -fp built-ins
  $AS_USER "$GAME" >/dev/null 2>"$WORK/stderr.txt" &
  PID=$!
  await_window xdotool search --pid "$PID" --name "$NAME"
  GAME_WINDOW=$wid
  sleep 1
  for _ in 1 2 3 4; do key Down; done
  key z
  sleep 0.5
  key x
  for _ in $(seq 1 50); do
    grep -q "^$NAME: test: " "$WORK/stderr.txt" && break
    sleep 0.1
  done
  grep -q "^$NAME: test: コンフィグのセーブに失敗しました gwcfg.dat" "$WORK/stderr.txt" ||
    fail "the unshown message box is not on standard error"
  key Escape
  await_end 10 "of Esc after the unshown message box"
  [ "$status" -eq 0 ] || fail "Esc ended the game with status $status"
  echo "startup check: the message box that could not be shown: $(grep "^$NAME: test: " "$WORK/stderr.txt")"
  stop_x
  start_x
fi
chmod -R u+w "$DIR"
rm -f "$DIR/.gravewhirl.lock"

# --- 2. Starts that cannot go on --------------------------------------------
NO_SERVER=":$(free_display 170)"
# Runs the game with the environment in "$@"; it must end within LIMIT
# seconds (10 unless set), with status 1, with one line saying why ($1) on
# standard error and in the log.
refused_start() {
  why=$1
  shift
  rm -f "$LOG"
  env "$@" timeout -k 5 "${LIMIT:-10}" "$GAME" >/dev/null 2>"$WORK/stderr.txt"
  status=$?
  case $status in 124 | 137) fail "$* : still running after ${LIMIT:-10} s" ;; esac
  [ "$status" -eq 1 ] || fail "$* : status $status, not 1"
  [ "$(our_lines)" -eq 1 ] || fail "$* : $(our_lines) lines of the game on standard error, not 1"
  line=$(grep "^$NAME: " "$WORK/stderr.txt")
  case "$line" in
    "$NAME: cannot start: $why"*) ;;
    *) fail "$* : standard error says \"$line\"" ;;
  esac
  sed -e 's/<[^>]*>//g' -e 's/&quot;/"/g' "$LOG" | grep -qF "cannot start: $why" || fail "$* : the log does not say why"
  tail -n 1 "$LOG" | grep -q "</html>" || fail "$* : the log is not closed"
  echo "startup check: $* : status $status, \"$line\""
}
refused_start "no display: DISPLAY is not set" -u DISPLAY -u WAYLAND_DISPLAY
refused_start "no display: cannot open the display \"$NO_SERVER\"" -u WAYLAND_DISPLAY DISPLAY="$NO_SERVER"
refused_start "no OpenGL 3.3 core context" MESA_GL_VERSION_OVERRIDE=3.0
refused_start "SDL: " SDL_VIDEODRIVER=no-such-driver

# A display that takes the connection and never answers.
"$BUILD_DIR/silent_listener" 170 >"$WORK/listener.txt" 2>&1 &
LISTENER=$!
for _ in $(seq 1 50); do
  SILENT=$(sed -n 's/^\([0-9][0-9]*\)$/127.0.0.1:\1/p' "$WORK/listener.txt")
  [ -n "$SILENT" ] && break
  sleep 0.1
done
[ -n "$SILENT" ] || fail "the silent listener did not start: $(cat "$WORK/listener.txt")"
LIMIT=20 refused_start "the X server at $SILENT does not answer" -u WAYLAND_DISPLAY DISPLAY="$SILENT"
rm -f "$LOG"
env -u WAYLAND_DISPLAY DISPLAY="$SILENT" "$GAME" >/dev/null 2>"$WORK/stderr.txt" &
PID=$!
for _ in $(seq 1 50); do
  grep -q "start: $NAME" "$LOG" 2>/dev/null && break
  sleep 0.1
done
sleep 0.5
kill -TERM "$PID"
await_end 4 "of SIGTERM while its display does not answer"
[ "$status" -eq 143 ] || fail "SIGTERM while the display does not answer: status $status"
log_says "ended by signal 15"
echo "startup check: SIGTERM while $SILENT does not answer ended the start with status $status"
kill "$LISTENER"
LISTENER=""

# No data/ and no data.bin that opens: a line and a message box, status 1.
BARE="$WORK/bare"
for kind in missing truncated random fifo directory; do
  rm -rf "$BARE"
  mkdir "$BARE"
  cp "$GAME" "$BARE/"
  why="is damaged"
  case $kind in
    missing) why="is missing" ;;
    truncated) head -c $(($(wc -c <"$DIR/data.bin") / 2)) "$DIR/data.bin" >"$BARE/data.bin" ;;
    random) head -c 65536 /dev/urandom >"$BARE/data.bin" ;;
    fifo) mkfifo "$BARE/data.bin"; why="is not a regular file" ;;
    directory) mkdir "$BARE/data.bin"; why="is not a regular file" ;;
  esac
  LOG="$BARE/system_log.html"
  "$BARE/gravewhirl" >/dev/null 2>"$WORK/stderr.txt" &
  PID=$!
  await_window window_named "$NAME" dialog
  xdotool windowfocus "$wid" 2>/dev/null
  xdotool key --window "$wid" Return 2>/dev/null
  await_end 10 "after Return in the box of a $kind data.bin"
  [ "$status" -eq 1 ] || fail "$kind data.bin: status $status, not 1"
  [ "$(our_lines)" -eq 1 ] || fail "$kind data.bin: $(our_lines) lines of the game on standard error, not 1"
  line=$(grep "^$NAME: " "$WORK/stderr.txt")
  [ "$line" = "$NAME: cannot start: no game data: $BARE/data.bin $why and there is no $BARE/data/ (rebuild with ./run)" ] ||
    fail "$kind data.bin: standard error says \"$line\""
  log_says "cannot start: no game data: $BARE/data.bin $why"
  echo "startup check: $kind data.bin without data/: a message box, status 1, \"$line\""
done
LOG="$DIR/system_log.html"

# Asked for, the unseen driver runs (the capture tools and tests use it).
rm -f "$LOG"
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "$GAME" >/dev/null 2>"$WORK/stderr.txt" &
PID=$!
await_first_frame "asked for the offscreen driver"
kill -TERM "$PID"
await_end 10 "of SIGTERM on the offscreen driver"
echo "startup check: SDL_VIDEODRIVER=offscreen without a display runs"

# --- 3. Signals ---------------------------------------------------------------
# A shell starts background commands with SIGINT and SIGQUIT ignored: the
# game gets them at their defaults, as from a terminal.
for signal_number in HUP:1 QUIT:3 TERM:15; do
  signal=${signal_number%:*}
  number=${signal_number#*:}
  rm -f "$LOG" "$DIR"/core*
  env --default-signal=INT,QUIT "$GAME" >/dev/null 2>"$WORK/stderr.txt" &
  PID=$!
  await_first_frame "to be ended by SIG$signal"
  kill "-$signal" "$PID"
  await_end 10 "of SIG$signal"
  [ "$status" -eq $((128 + number)) ] || fail "SIG$signal: status $status"
  grep -q "ended by signal $number" "$LOG" || fail "SIG$signal: the log does not say so"
  tail -n 1 "$LOG" | grep -q "</html>" || fail "SIG$signal: the log is not closed"
  ls "$DIR"/core* >/dev/null 2>&1 && fail "SIG$signal: a core file"
  echo "startup check: SIG$signal ended the game with status $status, log closed"
done

# A stopped X server holds the main thread in Xlib: SIGTERM ends the game
# all the same.
rm -f "$LOG"
"$GAME" >/dev/null 2>"$WORK/stderr.txt" &
PID=$!
await_first_frame "to be ended while its X server is stopped"
kill -STOP "$XPID"
sleep 0.5
kill -TERM "$PID"
await_end 4 "of SIGTERM while its X server is stopped"
kill -CONT "$XPID"
[ "$status" -eq 143 ] || fail "SIGTERM while the X server is stopped: status $status"
log_says "ended by signal 15"
echo "startup check: SIGTERM while the X server is stopped ended the game with status $status, log closed"

# A failed save's message box holds the main thread (a directory stands in
# gwcfg.dat's place): SIGTERM ends the game and its box.
mkdir "$DIR/gwcfg.dat"
rm -f "$LOG"
"$GAME" >/dev/null 2>"$WORK/stderr.txt" &
PID=$!
await_window xdotool search --pid "$PID" --name "$NAME"
GAME_WINDOW=$wid
await_first_frame "to be ended in a message box"
for _ in 1 2 3 4; do key Down; done
key z
sleep 0.5
key x
await_window window_named test
kill -TERM "$PID"
await_end 4 "of SIGTERM while a message box is open"
[ "$status" -eq 143 ] || fail "SIGTERM while a message box is open: status $status"
log_says "ended by signal 15"
for _ in $(seq 1 20); do
  window_named test >/dev/null || break
  sleep 0.1
done
window_named test >/dev/null && fail "the message box stayed after the game ended"
rmdir "$DIR/gwcfg.dat"
echo "startup check: SIGTERM while a message box is open ended the game and its box with status $status"

echo "startup check: PASS"
