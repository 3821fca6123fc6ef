#!/usr/bin/env bash
# Frame figures of the real game in its window: starts an Xvfb of its own
# (1280 x 1024), then for the 640 x 480 window and for full screen plays an
# unattended match of CPU players on the "Epic!" arena (F2 makes every
# player a CPU player; "Lots" of them, shop off, 10 wins needed) and measures
# SECONDS seconds of it with the game's own frame statistics (--frame-stats),
# plus the peak resident memory. Prints one table.
#   tools/playbench.sh [SECONDS]        default 60
#   FUZEBRIX=path/to/fuzebrix           another binary (default build/fuzebrix)
#   PLAYBENCH_SETTLE=seconds             time given to each loading (default 3;
#                                        more on a busy machine)
#   PLAYBENCH_SHOTS=dir                  a screenshot of each run's last frame
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-60}
settle=${PLAYBENCH_SETTLE:-3}
game=${FUZEBRIX:-$root/build/fuzebrix}
[ -x "$game" ] || { echo "no game at $game (build it first)"; exit 1; }
[ -d "$root/data" ] || { echo "no data/ (build the fuzebrix_data target)"; exit 1; }
if [ -n "${PLAYBENCH_SHOTS:-}" ] && ! command -v import >/dev/null; then
  echo "PLAYBENCH_SHOTS needs ImageMagick's import (Debian package imagemagick)"
  exit 1
fi

work=$(mktemp -d)
fdfile=$work/display
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fdfile" >/dev/null 2>&1 &
xvfb=$!
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  kill $xvfb 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
. tools/xvfb_display.sh
wait_for_xvfb "$fdfile"

# A key held long enough for one update to see it, then released long
# enough for the next press to count (the screens act once per press); on a
# busy machine a frame can take longer than a short press.
key() {
  for k in "$@"; do
    xdotool keydown "$k"; sleep 0.25
    xdotool keyup "$k"; sleep 0.25
  done
}
focus() {
  local w
  w=$(xdotool search --sync --onlyvisible --name '^Fuzebrix$' | head -n 1)
  xdotool mousemove --window "$w" 10 10 windowfocus --sync "$w" 2>/dev/null || true
  sleep 0.3
}

# One run: mode "window" or "fullscreen"; prints "name value" lines.
run() {
  local mode=$1 dir=$work/$1
  mkdir -p "$dir"
  ln -s "$root/data" "$dir/data"
  (cd "$dir" && ALSOFT_DRIVERS=null exec "$game" --frame-stats >"$dir/out.txt" 2>"$dir/err.txt") &
  pid=$!
  focus
  sleep "$settle"  # loading, behind the loading screen
  if [ "$mode" = fullscreen ]; then
    key F11
    sleep "$settle"  # the pictures are loaded again at the new size
    focus
  fi
  key F2 Return
  sleep 1.5  # the setup screen's first frames
  key Down Right Right Right Right   # "Wins Needed" 10
  key Down Down Right Right Right    # "Arena Size" "Epic!"
  key Down Down Right                # "Shop" "Off"
  key Down Down Down Right Right Right  # "CPU Players" "Lots"
  # Back up the 8 rows to the top, and one more: the cursor wraps to the
  # last row, "START!", however many rows follow "CPU Players".
  key Up Up Up Up Up Up Up Up Up Return
  sleep 4  # the interlude, then READY!
  kill -USR1 "$pid"                  # count from here
  sleep "$seconds"
  # PLAYBENCH_SHOTS=dir keeps a picture of the end of each run, to see
  # that a round was playing.
  if [ -n "${PLAYBENCH_SHOTS:-}" ]; then import -window root "$PLAYBENCH_SHOTS/playbench-$mode.png"; fi
  local hwm
  hwm=$(awk '/VmHWM/ {print $2}' /proc/"$pid"/status)
  key F4
  wait "$pid" || true
  pid=""
  echo "peak_mb $((hwm / 1024))"
  sed -n 's/^frame stats: //p' "$dir/out.txt"
}

field() {  # field <file> <pattern> <awk expression on the matching line>
  awk "$2 {print $3; exit}" "$1"
}
table_row() {
  printf '| %s | %s | %s |\n' "$1" "$(field "$work/window.txt" "$2" "$3")" "$(field "$work/fullscreen.txt" "$2" "$3")"
}

run window >"$work/window.txt"
run fullscreen >"$work/fullscreen.txt"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| | 640 × 480 | 1280 × 1024 full screen |"
echo "|---|---|---|"
table_row "frames per second" '/frames presented/' 'substr($7, 2)'
table_row "processor time per frame, all threads" '/processor time/' '$7 " ms"'
table_row "frame intervals p50 / p99 / max" '/^frame interval/' '$5 " / " $9 " / " $11 " ms"'
table_row "update p50 / p99 / max" '/^update/' '$4 " / " $8 " / " $10 " ms"'
table_row "render p50 / p99 / max" '/^render/' '$4 " / " $8 " / " $10 " ms"'
table_row "intervals over 33 ms in ${seconds} s" '/intervals over/' '$5'
table_row "peak resident memory" '/^peak_mb/' '$2 " MB"'
# The slow intervals one by one: what the frame that ended each spent.
for mode in window fullscreen; do
  sed -n "s/^slow interval/$mode: slow interval/p" "$work/$mode.txt"
done
