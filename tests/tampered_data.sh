#!/bin/sh
# Tampered data files, real backend, in an X server (run it under xvfb-run;
# it starts one itself when DISPLAY is unset). Each case starts the game on
# a copy of the data with one file tampered:
# - x/cloud.x of 56 bytes claiming 2,000,000,000 vertices;
# - texture/bg.tga a sparse 100 GB file;
# - data.bin whose texture/bg.tga entry claims to inflate to 1 GB;
# - texture/font.lfd listing 64 pages, each an RLE TGA of 16384 x 16384.
# The game must present frames, log a line naming the file, end on Esc, and
# its peak resident memory stay within twice that of a start on the genuine
# data. Every run has its address space bounded (ulimit -v) a little above
# the genuine start's, so a loader that allocates what a file claims fails
# there instead of taking the machine.
#
#   tests/tampered_data.sh BUILD_DIR
set -u
BUILD_DIR=$(cd "${1:-build}" 2>/dev/null && pwd) || { echo "tampered data: FAIL (no build directory ${1:-build})"; exit 1; }
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 640x480x24" "$0" "$BUILD_DIR"
fi
[ -x "$BUILD_DIR/gravewhirl" ] || { echo "tampered data: FAIL (no $BUILD_DIR/gravewhirl)"; exit 1; }
[ -d "$BUILD_DIR/data" ] || { echo "tampered data: FAIL (no $BUILD_DIR/data)"; exit 1; }

WORK=$(mktemp -d)
PID=""
# shellcheck source=tests/own_xvfb.sh
. "$(dirname "$0")/own_xvfb.sh"
cleanup() {
  [ -n "$PID" ] && kill -9 "$PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
CASE="genuine"
fail() {
  echo "tampered data: FAIL ($CASE: $1)"
  [ -f "$WORK/game/system_log.html" ] && sed -e 's/<[^>]*>//g' "$WORK/game/system_log.html" | sed -n '/^start:/,$p' | tail -n 8
  exit 1
}

# A fresh game directory: the executable, a copy of the data, the archive.
fresh_game() {
  rm -rf "$WORK/game"
  mkdir -p "$WORK/game/circuitdata"
  cp "$BUILD_DIR/gravewhirl" "$WORK/game/"
  cp -r "$BUILD_DIR/data" "$WORK/game/data"
  cp "$BUILD_DIR/data.bin" "$WORK/game/data.bin"
}

# Little-endian fields.
byte() { printf "\\$(printf %03o "$1")"; }
le16() { byte $(($1 & 255)); byte $((($1 >> 8) & 255)); }
le32() { le16 $(($1 & 65535)); le16 $((($1 >> 16) & 65535)); }

# A zip of one deflated entry, $1, holding one byte and claiming $2 bytes.
claiming_zip() {
  name=$1 claimed=$2 len=${#1}
  fields() {  # from the version needed to the extra field's length
    le16 20; le16 0; le16 8; le16 0; le16 33; le32 2363233923; le32 6; le32 "$claimed"; le16 "$len"; le16 0
  }
  le32 67324752; fields; printf %s "$name"; byte 1; byte 1; byte 0; byte 254; byte 255; printf x
  le32 33639248; le16 20; fields; le16 0; le16 0; le16 0; le32 0; le32 0; printf %s "$name"
  le32 101010256; le16 0; le16 0; le16 1; le16 1; le32 $((46 + len)); le32 $((36 + len)); le16 0
}

# A 32-bit RLE TGA of 16384 x 16384 with 2.2 MB of white run packets.
huge_tga() {
  byte 0; byte 0; byte 10; for _ in 1 2 3 4 5 6 7 8 9; do byte 0; done
  le16 16384; le16 16384; byte 32; byte 40
  head -c 2200000 /dev/zero | tr '\000' '\377'
}

# The game's resident and virtual peaks in kB ("hwm peak"), once it presents
# frames; it is then ended with Esc. $1: the address-space bound in kB, or
# "unlimited".
run_game() {
  LOG="$WORK/game/system_log.html"
  rm -f "$LOG"
  (ulimit -v "$1" && SDL_AUDIODRIVER=dummy exec "$WORK/game/gravewhirl") >"$WORK/stdout.txt" 2>&1 &
  PID=$!
  await_first_frame "with these data files" 15
  sleep 1.5
  kill -0 "$PID" 2>/dev/null || fail "the game ended after its first frame: $(tail -n 3 "$WORK/stdout.txt")"
  hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$PID/status")
  peak=$(awk '/^VmPeak:/ {print $2}' "/proc/$PID/status")
  wid=$(xdotool search --pid "$PID" --name Gravewhirl 2>/dev/null | head -n 1)
  [ -n "$wid" ] || fail "no window of process $PID"
  xdotool key --window "$wid" Escape 2>/dev/null
  await_end 5 "of Esc"
  [ "$status" -eq 0 ] || fail "exit status $status"
}

fresh_game
run_game unlimited
normal_hwm=$hwm
bound=$((peak + 256 * 1024))
echo "tampered data: genuine start peaks at $((normal_hwm / 1024)) MB resident, $((peak / 1024)) MB of address space"

# $1: case name, $2: text a log line must hold. The tampering is done by the caller.
expect_case() {
  CASE=$1
  run_game "$bound"
  sed -e 's/<[^>]*>//g' "$LOG" | grep -qF "$2" || fail "no log line with \"$2\""
  [ "$hwm" -le $((2 * normal_hwm)) ] || fail "peak resident memory $((hwm / 1024)) MB, over twice $((normal_hwm / 1024)) MB"
  echo "tampered data: $CASE: logged, peak $((hwm / 1024)) MB resident"
}

fresh_game
printf 'xof 0303txt 0032\nMesh c {\n 2000000000;\n 0;0;0;;\n}\n      ' >"$WORK/game/data/x/cloud.x"
[ "$(wc -c <"$WORK/game/data/x/cloud.x")" -eq 56 ] || fail "the tampered cloud.x is not 56 bytes"
expect_case "cloud.x claiming 2e9 vertices" "cloud.x (2000000000 vertices"

fresh_game
if truncate -s 100G "$WORK/game/data/texture/bg.tga" 2>/dev/null; then
  expect_case "sparse 100 GB bg.tga" "file refused: $WORK/game/data/texture/bg.tga"
else
  echo "tampered data: sparse 100 GB bg.tga: skipped (no sparse files under $WORK)"
fi

fresh_game
rm "$WORK/game/data/texture/bg.tga"
claiming_zip texture/bg.tga 1073741824 >"$WORK/game/data.bin"
expect_case "data.bin entry claiming 1 GB" "file refused: data.bin:texture/bg.tga"

fresh_game
{ echo "LFD 1"; echo "pages 64"; for _ in $(seq 1 64); do echo "page huge"; done; } >"$WORK/game/data/texture/font.lfd"
huge_tga >"$WORK/game/data/texture/huge.tga"
expect_case "font.lfd of 64 huge pages" "huge.tga (bad TGA size)"

echo "tampered data: every tampered file logged, the game played on"
