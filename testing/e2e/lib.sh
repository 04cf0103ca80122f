# End-to-end helpers, sourced by scripts that testing/e2e/run starts under a display:
#   e2e_start <program> [args...]   start the program, its output in $E2E_LOG
#   e2e_wait_line <text> [n] [s]    wait (20 s by default) for the n-th line holding the text
#   e2e_wait_window <name> [s]      wait for a window with that name; prints its id
#   e2e_key <window> <keys...>      xdotool key presses ("ctrl+f", "Escape")
#   e2e_type <window> <text>        type text
#   e2e_click <window> <x> <y>      left click at a point of the window
#   e2e_shot <file>                 screenshot of the whole screen
#   e2e_crop <shot> <window> <file> the window's region of a screenshot
#   e2e_non_blank <image>           true when the image has several colours and some contrast
#   e2e_compare <a> <b> [pixels]    true when at most that many pixels differ by over 10 %
#   e2e_stop                        SIGTERM, then the program's exit code
# Nothing sleeps: every wait follows the log or the X server and ends at its bound.

E2E_DIR=${E2E_SCRATCH:-$(mktemp -d)}
E2E_LOG="$E2E_DIR/program.log"
E2E_PID=

e2e_start() {
  : >"$E2E_LOG"
  "$@" >>"$E2E_LOG" 2>&1 &
  E2E_PID=$!
}

e2e_wait_line() {
  local text=$1 count=${2:-1} seconds=${3:-20} found fd follower
  exec {fd}< <(timeout "$seconds" tail -n +1 -F "$E2E_LOG" 2>/dev/null)
  follower=$!
  found=$(grep -m "$count" -c -F -- "$text" <&"$fd" || true)
  exec {fd}<&-
  kill "$follower" 2>/dev/null || true
  if ((found < count)); then
    echo "e2e: no line '$text' (occurrence $count) within $seconds s" >&2
    return 1
  fi
}

e2e_wait_window() {
  local name=$1 seconds=${2:-20}
  if ! timeout "$seconds" xdotool search --sync --onlyvisible --name "$name" | head -n 1; then
    echo "e2e: no window '$name' within $seconds s" >&2
    return 1
  fi
}

e2e_focus() {
  xdotool windowfocus --sync "$1"
}

e2e_key() {
  local window=$1
  shift
  e2e_focus "$window"
  xdotool key --window "$window" --clearmodifiers "$@"
}

e2e_type() {
  e2e_focus "$1"
  xdotool type --window "$1" --delay 20 -- "$2"
}

e2e_click() {
  e2e_focus "$1"
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

e2e_shot() {
  import -window root "$1"
}

e2e_crop() {
  local shot=$1 window=$2 out=$3 info x y width height
  info=$(xwininfo -id "$window")
  x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  width=$(sed -n 's/^ *Width: *//p' <<<"$info")
  height=$(sed -n 's/^ *Height: *//p' <<<"$info")
  convert "$shot" -crop "${width}x${height}+${x}+${y}" +repage "$out"
}

e2e_non_blank() {
  local colours deviation
  read -r colours deviation < <(convert "$1" -format '%k %[fx:standard_deviation]\n' info:)
  awk -v c="$colours" -v d="$deviation" 'BEGIN { exit !(c >= 3 && d > 0.02) }'
}

e2e_compare() {
  local limit=${3:-0} differing
  differing=$(compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 || true)
  differing=${differing%% *}
  [[ "$differing" =~ ^[0-9]+$ ]] && ((differing <= limit))
}

e2e_stop() {
  local status=0
  kill -TERM "$E2E_PID" 2>/dev/null || true
  wait "$E2E_PID" || status=$?
  return "$status"
}
