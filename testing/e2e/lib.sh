# shellcheck shell=bash
# End-to-end helpers, sourced by scripts that testing/e2e/run starts under a display:
#   e2e_start <program> [args...]   start the program, its output in $E2E_LOG
#   e2e_wait_line <text> [n] [s]    wait (20 s by default) for the n-th line holding the text;
#                                   the wait ends early when the started program ends
#   e2e_wait_window <name> [s]      wait for a window with that name; prints its id
#   e2e_within <s> <command...>     run the command every tenth of a second until it succeeds,
#                                   at most that long
#   e2e_key <window> <keys...>      xdotool key presses ("ctrl+f", "Escape")
#   e2e_type <window> <text>        type text
#   e2e_click <window> <x> <y>      left click at a point of the window
#   e2e_shot <file>                 screenshot of the whole screen
#   e2e_crop <shot> <window> <file> the window's region of a screenshot
#   e2e_non_blank <image>           true when the image has several colours and some contrast
#   e2e_compare <a> <b> [pixels]    true when at most that many pixels differ by over 10 %
#   e2e_stop                        SIGTERM, then the program's exit code
#   e2e_record_handler <name> <types>  make a recorder the desktop's handler of the MIME types
#                                   (";"-separated); each start appends its arguments as one
#                                   line to the file it prints
#   e2e_check <name> <command...>   run a check, print "ok" or "FAIL" with its name
#   e2e_fails <command...>          true when the command fails
#   e2e_checks_passed               true when no check failed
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
  local text=$1 count=${2:-1} seconds=${3:-20} found fd follower watch=()
  # A line the program has not written when it ends never comes. The short interval is how
  # often tail looks for the program and for a log file that does not exist yet.
  if [[ -n "$E2E_PID" ]]; then
    watch=(--pid="$E2E_PID")
  fi
  exec {fd}< <(timeout "$seconds" tail -n +1 -F -s 0.1 "${watch[@]}" "$E2E_LOG" 2>/dev/null)
  follower=$!
  found=$(grep -m "$count" -c -F -- "$text" <&"$fd" || true)
  exec {fd}<&-
  kill "$follower" 2>/dev/null || true
  if ((found < count)); then
    if [[ -n "$E2E_PID" ]] && ! kill -0 "$E2E_PID" 2>/dev/null; then
      echo "e2e: no line '$text' (occurrence $count): the program ended" >&2
    else
      echo "e2e: no line '$text' (occurrence $count) within $seconds s" >&2
    fi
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

e2e_within() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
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
  # Without an id xwininfo would wait for a click on a window.
  [[ -n "$window" ]] || return 1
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

e2e_record_handler() {
  local name=$1 types=$2 record="$E2E_DIR/$1.record"
  local data=${XDG_DATA_HOME:-$HOME/.local/share} config=${XDG_CONFIG_HOME:-$HOME/.config}
  mkdir -p "$data/applications" "$config"
  : >"$record"
  printf '#!/bin/sh\necho "$*" >>"%s"\n' "$record" >"$E2E_DIR/$name.sh"
  chmod +x "$E2E_DIR/$name.sh"
  # X-GIO-NoFuse: GIO passes the address it was given, so the record shows what was sent.
  printf '[Desktop Entry]\nType=Application\nName=%s\nExec=%s %%u\nMimeType=%s;\nNoDisplay=true\nX-GIO-NoFuse=true\n' \
    "$name" "$E2E_DIR/$name.sh" "$types" >"$data/applications/e2e-$name.desktop"
  if [[ ! -f "$config/mimeapps.list" ]]; then
    echo "[Default Applications]" >"$config/mimeapps.list"
  fi
  local type type_list
  IFS=';' read -r -a type_list <<<"$types"
  for type in "${type_list[@]}"; do
    echo "$type=e2e-$name.desktop" >>"$config/mimeapps.list"
  done
  echo "$record"
}

E2E_FAILURES=0

e2e_check() {
  local name=$1
  shift
  if "$@"; then
    echo "ok   $name"
  else
    echo "FAIL $name"
    E2E_FAILURES=$((E2E_FAILURES + 1))
  fi
}

e2e_fails() {
  ! "$@"
}

e2e_checks_passed() {
  ((E2E_FAILURES == 0))
}
