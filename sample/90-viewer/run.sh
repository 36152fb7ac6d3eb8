#!/usr/bin/env bash
# run.sh BUILD_DIR RUN_DIR: the sample case's models in Trelvix.
# Shows RUN_DIR/wing.wvg (and its companion wing.wvg.graphics), left there by
# the panel step, or this folder's own small wing when that step has not
# made one; then the wing's wake model wing-wake.wvg and its pressure
# picture wing-cp.wvg when the pictures step made them. With a display
# (DISPLAY set) Trelvix is started in the background for each and left
# open; without one each picture is taken under a virtual X server and
# written to RUN_DIR: trelvix.png, trelvix-wake.png, trelvix-cp.png.
set -euo pipefail
build=$(cd "$1" && pwd)
mkdir -p "$2"
run=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
exe="$build/viewer/app/trelvix"
if [ ! -x "$exe" ]; then
  echo "trelvix is not built (SUITE_VIEWER_APP is off): no picture"
  exit 0
fi

if [ -f "$run/wing.wvg" ]; then
  models=("$run/wing.wvg")
else
  models=("$here/wing-sample.wvg")
  echo "no wing.wvg from the panel step: showing this step's own wing"
fi
pictures=("$run/trelvix.png")
for extra in wake cp; do
  if [ -f "$run/wing-$extra.wvg" ]; then
    models+=("$run/wing-$extra.wvg")
    pictures+=("$run/trelvix-$extra.png")
  fi
done

# Trelvix works in RUN_DIR: its help page, pickedcoord and error log are there.
mkdir -p "$run/docs"
cp "$root/docs/tl_doc.htm" "$run/docs/"
export TRELVIX_ERROR_LOG="$run/trelvix-errors.txt"
cd "$run"

if [ -n "${DISPLAY:-}" ]; then
  for model in "${models[@]}"; do
    setsid "$exe" "$model" >>"$run/trelvix.log" 2>&1 </dev/null &
    echo "Trelvix shows $model in its own window (process $!); close the window when done."
  done
  echo "Picks go to $run/pickedcoord, model-file faults to $TRELVIX_ERROR_LOG."
  exit 0
fi

for tool in Xvfb xdotool xwd convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "no display and no $tool: no picture"
    exit 0
  fi
done

xvfb_pid=""
app_pid=""
fifo=$(mktemp -u)
cleanup() {
  set +e
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -f "$fifo" "$run/trelvix.xwd"
  return 0
}
trap cleanup EXIT

# A virtual X server on a free display: it writes the display number when
# it is ready.
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb_pid=$!
display=""
read -r -t 15 display <"$fifo" || true
if [ -z "$display" ]; then
  echo "the virtual X server did not start: no picture"
  exit 0
fi
export DISPLAY=":$display"

# One picture: the model shown, turned to a view from above and ahead.
picture() {
  local model=$1 png=$2 window=""
  "$exe" "$model" >>"$run/trelvix.log" 2>&1 </dev/null &
  app_pid=$!
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --class Trelvix 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "the Trelvix window did not appear: no picture"
    exit 1
  fi
  # No window manager here: give the window the keyboard focus, let it draw,
  # then turn to a view from above and ahead (u, l), enlarge the node markers
  # (m), move the model away (z) and pan it to the left (Shift+l).
  sleep 0.5
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  sleep 0.3
  xdotool key u u u u l l l m
  xdotool key --delay 8 --repeat 150 z
  xdotool key --delay 8 --repeat 40 shift+l
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xwd -silent -root -out "$run/trelvix.xwd"
  convert "xwd:$run/trelvix.xwd" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$png"
  kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null || true
  app_pid=""
  echo "picture of $model: $png"
}

for i in "${!models[@]}"; do
  picture "${models[$i]}" "${pictures[$i]}"
done
