#!/usr/bin/env bash
# The installed program started the way a new user starts it: an empty home, no document,
# "--debug". It copies the help from its installed resources, opens "Getting Started" and
# ends with 0 on SIGTERM.
# Usage (under testing/e2e/run): first_run.sh <installation root>
set -uo pipefail
root=$(realpath "${1:?usage: first_run.sh <installation root>}")
source "$(dirname "$0")/../../testing/e2e/lib.sh"
export NIVRA_TELEMETRY=0

test -z "$(ls -A "$HOME")" || echo "note: HOME is not empty" >&2
e2e_start "$root/usr/bin/nivra" --debug
# Without "--log-file" the log is "Nivra.log" in the log folder.
E2E_LOG="$XDG_STATE_HOME/Nivra/logs/Nivra.log"
e2e_check "the help is copied from the installed resources" e2e_wait_line \
  "copy_app_documents(): '$root/usr/share/nivra/resources' -> '$HOME/Nivra'"
e2e_check "the copy is in the documents folder" test -f "$HOME/Nivra/Help/Getting Started.nivra"
e2e_check "Getting Started opens" test -n "$(e2e_wait_window "^Getting Started$")"
e2e_check "its page is ready" e2e_wait_line "shell_factory::on_main_ready(): main-ready"
status=0
e2e_stop || status=$?
e2e_check "SIGTERM ends it with 0" test "$status" -eq 0
e2e_checks_passed
