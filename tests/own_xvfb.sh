# The game in an X server of a check's own. Sourced; the script sets WORK (a
# scratch directory) and, for the waits, PID (the game), LOG (its log) and a
# fail MESSAGE that reports and exits.

# Starts Xvfb (further options in "$@"; its screen OWN_SCREEN, 640x480x24
# unless set) on a display it takes itself, free of any other server's lock
# or socket, and waits until it listens. Sets XPID and OWN_DISPLAY (":N");
# Xvfb's messages go to WORK/xvfb.txt. Returns 1 when Xvfb ends or names no
# display within 10 s.
own_xvfb() {
  : >"$WORK/display.txt"
  Xvfb -displayfd 3 "$@" -screen 0 "${OWN_SCREEN:-640x480x24}" 3>"$WORK/display.txt" >/dev/null 2>"$WORK/xvfb.txt" &
  XPID=$!
  for _ in $(seq 1 100); do
    n=$(sed -n 's/^\([0-9][0-9]*\)$/\1/p' "$WORK/display.txt")
    [ -n "$n" ] && { OWN_DISPLAY=":$n"; return 0; }
    kill -0 "$XPID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits (SECONDS, 10 unless given, at most) for the first frame the game
# presents; fails when it ends first ($1 says what was started).
await_first_frame() {  # what [seconds]
  for _ in $(seq 1 $((${2:-10} * 10))); do
    grep -q "first frame presented" "$LOG" 2>/dev/null && return 0
    kill -0 "$PID" 2>/dev/null || fail "the game $1 ended at start"
    sleep 0.1
  done
  fail "no frame presented within ${2:-10} s by the game $1"
}

# Waits at most SECONDS for the game to end (after what $2 says); sets status.
await_end() {  # seconds what
  for _ in $(seq 1 $(($1 * 10))); do
    kill -0 "$PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$PID" 2>/dev/null && fail "the game did not end within $1 s $2"
  wait "$PID"
  status=$?
  PID=""
}
