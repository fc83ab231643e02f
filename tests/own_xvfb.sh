# An X server of a check's own. Sourced; the script sets WORK (a scratch
# directory).

# Starts Xvfb (further options in "$@") on a display it takes itself, free of
# any other server's lock or socket, and waits until it listens. Sets XPID
# and OWN_DISPLAY (":N"); Xvfb's messages go to WORK/xvfb.txt. Returns 1
# when Xvfb ends or names no display within 10 s.
own_xvfb() {
  : >"$WORK/display.txt"
  Xvfb -displayfd 3 "$@" -screen 0 640x480x24 3>"$WORK/display.txt" >/dev/null 2>"$WORK/xvfb.txt" &
  XPID=$!
  for _ in $(seq 1 100); do
    n=$(sed -n 's/^\([0-9][0-9]*\)$/\1/p' "$WORK/display.txt")
    [ -n "$n" ] && { OWN_DISPLAY=":$n"; return 0; }
    kill -0 "$XPID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
