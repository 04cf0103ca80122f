#!/usr/bin/env bash
# The library's own checks: waits end at their bound, blank regions count as blank, a
# stopped program gives its exit code.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

check() { e2e_check "$@"; }
fails() { e2e_fails "$@"; }

e2e_start bash -c 'echo ready; echo ready; trap "exit 7" TERM; while :; do read -r -t 1 || :; done'
check "a written line is found" e2e_wait_line ready
check "its second occurrence is found" e2e_wait_line ready 2
check "a never-written line times out" fails e2e_wait_line "never written" 1 2 2>/dev/null
status=0
e2e_stop || status=$?
check "SIGTERM gives the program's exit code" test "$status" -eq 7

convert -size 64x64 xc:'#336699' "$E2E_DIR/plain.png"
convert -size 64x64 gradient:red-blue -fill white -draw 'rectangle 8,8 24,24' "$E2E_DIR/busy.png"
check "a one-colour region counts as blank" fails e2e_non_blank "$E2E_DIR/plain.png"
check "a drawn region is not blank" e2e_non_blank "$E2E_DIR/busy.png"
check "an image matches itself" e2e_compare "$E2E_DIR/busy.png" "$E2E_DIR/busy.png"
check "different images do not match" fails e2e_compare "$E2E_DIR/plain.png" "$E2E_DIR/busy.png"

e2e_shot "$E2E_DIR/screen.png"
check "the empty screen is blank" fails e2e_non_blank "$E2E_DIR/screen.png"
check "no window by that name" fails e2e_wait_window "no such window" 1 2>/dev/null

# A wait for a line ends with the program that would write it, long before its bound.
e2e_start bash -c 'echo started'
started=$(date +%s)
check "a wait ends when the program ends" fails e2e_wait_line "never written" 1 20 2>/dev/null
check "... well before its bound" test $(($(date +%s) - started)) -lt 5
status=0
e2e_stop || status=$?
check "a program that ended by itself gives its exit code" test "$status" -eq 0

record=$(e2e_record_handler recorder "x-scheme-handler/https")
recorded() {
  local E2E_LOG=$record E2E_PID=
  e2e_wait_line "$1" 1 10
}
gio open "https://example.invalid/a%20b" 2>/dev/null || true
check "the desktop hands an https address to the recorder" recorded "https://example.invalid/a%20b"

e2e_checks_passed
