#!/usr/bin/env bash
# The program from outside, one start per scenario, in the order a user meets them: a first
# run with an empty home, the next start at the size the last one was left at, a start whose
# document is missing.
# Usage (under testing/e2e/run): startup_test.sh <nivra program>
set -uo pipefail
NIVRA_PROGRAM=${1:?usage: startup_test.sh <nivra program>}
source "$(dirname "$0")/nivra.sh"
check() { e2e_check "$@"; }
fails() { e2e_fails "$@"; }

docs="$E2E_DIR/docs"
mkdir -p "$docs"
document="$docs/a b.nivra"
printf '# First\nThe first section.\n\n# Second\nThe second section.\n' >"$document"
session="$XDG_CONFIG_HOME/Nivra/session.yaml"
cd "$docs" || exit 1

window_size() {
  [[ -n "$1" ]] || return 1
  xwininfo -id "$1" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w "x" h }'
}
windows_named() {
  xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l
}
has_line() {
  grep -q -x -F -- "$1" "$2"
}

# A first run with an empty home: the document and "Getting Started" open; a change on disk
# reaches the window; the size it is left at is kept.
[[ -z "$(ls -A "$HOME")" ]] || echo "note: HOME is not empty" >&2
nivra_start "a b.nivra"
check "first run: main-ready" nivra_ready
window=$(e2e_wait_window "^a b$")
check "first run: the document's window" test -n "$window"
check "first run: one window with the document's name" test "$(windows_named "^a b$")" -eq 1
check "first run: Getting Started opens" test -n "$(e2e_wait_window "^Getting Started$")"
check "first run: the contents were asked for" nivra_before "b   >>>> document.document_contents" \
  "$NIVRA_MAIN_READY"
# The page draws the document a little after main-ready, and "Getting Started" may present
# itself over the window after that.
nivra_only_window "$window"
check "first run: the document shows" nivra_wait_shown "$window" content "$E2E_DIR/first-content.png"
e2e_shot "$E2E_DIR/first.png"
e2e_crop "$E2E_DIR/first.png" "$window" "$E2E_DIR/first-window.png"
check "first run: the window is not blank" e2e_non_blank "$E2E_DIR/first-window.png"
printf '# First\nThe first section, changed.\n' >"$document"
check "first run: a change on disk refreshes the document" \
  nivra_wait "b    >>  document_manager.on_document_refresh" 1 10
xdotool windowsize "$window" 900 700
check "first run: the resize reaches the program" \
  nivra_wait "Resized(PhysicalSize { width: 900, height: 700 })" 1 10
status=0
e2e_stop || status=$?
check "first run: SIGTERM ends it with 0" test "$status" -eq 0
check "first run: session.yaml holds the width" has_line "  width: 900.0" "$session"
check "first run: session.yaml holds the height" has_line "  height: 700.0" "$session"

# The next start: "--version" is printed and the document still opens, alone and at the size
# the last window had.
nivra_start --version "a b.nivra"
check "next start: main-ready" nivra_ready
window=$(e2e_wait_window "^a b$")
check "next start: the version is printed" has_line "Nivra 1.0.0-89" "$E2E_LOG"
check "next start: the document opens" test -n "$window"
check "next start: the window has the kept size" test "$(window_size "$window")" = "900x700"
check "next start: no Getting Started" test "$(windows_named "^Getting Started$")" -eq 0
status=0
e2e_stop || status=$?
check "next start: SIGTERM ends it with 0" test "$status" -eq 0

# A missing document: an empty window and the dialog that names the failure.
nivra_start missing.nivra
check "missing document: main-ready" nivra_ready
check "missing document: the empty window" test -n "$(e2e_wait_window '^Nivra \(Beta\)$')"
check "missing document: the Open Documents dialog" test -n "$(e2e_wait_window "^Open Documents$")"
status=0
e2e_stop || status=$?
check "missing document: SIGTERM ends it with 0" test "$status" -eq 0

e2e_checks_passed
