# shellcheck shell=bash
# Helpers for end-to-end scenarios of the real program, sourced by scripts that
# testing/e2e/run starts under a display. Each scenario starts nivra once, with tracing into a
# log of its own, and reads what happened inside from that log:
#   nivra_start [args...]            start $NIVRA_PROGRAM with a fresh log in $NIVRA_LOG
#   nivra_wait <text> [n] [s]        wait for the n-th log line holding the text
#   nivra_ready [n]                  wait for the n-th main-ready line
#   nivra_before <first> <second>    true when the first text is logged before the second
#   nivra_count <text>               how many log lines hold the text
#   nivra_region <shot> <window> <headings|content|content-rest> <file>
#                                    a pane of the document page in a screenshot; the
#                                    content's rest leaves out the top where a short first
#                                    section sits
#   nivra_only_window <window>       move every other window off the screen, so that shots
#                                    of this one never show a window presented later
#   nivra_wait_region <window> <pane> <reference> <differs|matches> <file> [pixels] [s]
#                                    take shots until the pane differs from the reference
#                                    picture (or matches it, at most that many pixels apart);
#                                    the last one is left in the file
#   nivra_wait_shown <window> <pane> <file> [s]
#                                    take shots until the pane is not blank
source "$(dirname "${BASH_SOURCE[0]}")/../../testing/e2e/lib.sh"

# Absolute, so a scenario may change its folder.
NIVRA_PROGRAM=$(realpath "${NIVRA_PROGRAM:?the program to test}")
NIVRA_MAIN_READY="shell_factory::on_main_ready(): main-ready"
NIVRA_STARTS=0
NIVRA_LOG=
export NIVRA_TELEMETRY=0

nivra_start() {
  NIVRA_STARTS=$((NIVRA_STARTS + 1))
  NIVRA_LOG="$E2E_DIR/nivra-$NIVRA_STARTS.log"
  # Created up front, so following it needs no polling for its creation.
  : >"$NIVRA_LOG"
  e2e_start "$NIVRA_PROGRAM" --trace --log-file "$NIVRA_LOG" "$@"
}

nivra_wait() {
  local E2E_LOG=$NIVRA_LOG
  e2e_wait_line "$@"
}

nivra_ready() {
  nivra_wait "$NIVRA_MAIN_READY" "${1:-1}"
}

nivra_before() {
  local first second
  first=$(grep -n -m 1 -F -- "$1" "$NIVRA_LOG" | cut -d: -f1)
  second=$(grep -n -m 1 -F -- "$2" "$NIVRA_LOG" | cut -d: -f1)
  [[ -n "$first" && -n "$second" ]] && ((first < second))
}

nivra_count() {
  grep -c -F -- "$1" "$NIVRA_LOG" || true
}

# The page puts the headings pane left of the divider, at about a third of the width, under
# the search bar and above the footer; the regions keep clear of all three.
nivra_region() {
  local shot=$1 window=$2 pane=$3 out=$4 whole width height
  whole="$E2E_DIR/region-window.png"
  e2e_crop "$shot" "$window" "$whole"
  read -r width height < <(convert "$whole" -format '%w %h\n' info:)
  case $pane in
    headings) convert "$whole" -crop "$((width * 28 / 100))x$((height - 90))+4+40" +repage "$out" ;;
    content) convert "$whole" -crop "$((width * 64 / 100))x$((height - 90))+$((width * 34 / 100))+40" +repage "$out" ;;
    content-rest) convert "$whole" -crop "$((width * 64 / 100))x$((height - 170))+$((width * 34 / 100))+120" +repage "$out" ;;
    *) return 2 ;;
  esac
}

# Without a window manager the windows of one run overlap, and which is on top depends on
# when each was presented; raising one is not enough when another presents itself after.
nivra_only_window() {
  local keep=$1 other
  for other in $(xdotool search --onlyvisible --name '.'); do
    [[ "$other" == "$keep" ]] || xdotool windowmove "$other" 5000 5000
  done
  xdotool windowraise "$keep"
}

# A page shows what it was sent a little after the log says so, so a shot that must show a
# change is taken again until it does, within the bound.
nivra_wait_region() {
  local window=$1 pane=$2 reference=$3 expect=$4 out=$5 pixels=${6:-0} seconds=${7:-10}
  case $expect in
    differs) nivra_shoot_until "$window" "$pane" "$out" "$seconds" "differs from the reference" \
      e2e_fails e2e_compare "$reference" "$out" "$pixels" ;;
    matches) nivra_shoot_until "$window" "$pane" "$out" "$seconds" "matches the reference" \
      e2e_compare "$reference" "$out" "$pixels" ;;
    *) return 2 ;;
  esac
}

nivra_wait_shown() {
  local window=$1 pane=$2 out=$3 seconds=${4:-10}
  nivra_shoot_until "$window" "$pane" "$out" "$seconds" "shows something" e2e_non_blank "$out"
}

nivra_shoot_until() {
  local window=$1 pane=$2 out=$3 seconds=$4 what=$5
  shift 5
  local deadline=$((SECONDS + seconds)) shot="$E2E_DIR/region-shot.png"
  while :; do
    e2e_shot "$shot"
    nivra_region "$shot" "$window" "$pane" "$out" || return 1
    "$@" && return 0
    if ((SECONDS >= deadline)); then
      echo "e2e: the $pane pane never $what within $seconds s" >&2
      return 1
    fi
  done
}
