#!/usr/bin/env bash
# The document page in the real program: one start with a markup document and a markdown one.
# What happened inside comes from the log (the page's "f" trace lines, the commands' entry and
# exit lines), what the user sees from screenshots of the page's panes.
# Usage (under testing/e2e/run): page_test.sh <nivra program>
set -uo pipefail
NIVRA_PROGRAM=${1:?usage: page_test.sh <nivra program>}
source "$(dirname "$0")/nivra.sh"
check() { e2e_check "$@"; }
fails() { e2e_fails "$@"; }

docs="$E2E_DIR/docs"
mkdir -p "$docs"
document="$docs/page.nivra"
# The link is the first section's only line, so a click just below its heading lands on it.
cat >"$document" <<'TEXT'
# Alpha
<link https://example.invalid/>A link to a web page that the window must not follow<>

# Beta
The beta section holds other words.

# Gamma
The gamma section closes the page.
TEXT
# Were the page's policy to let the handler run, the marker would reach the log.
cat >"$docs/picture.md" <<'TEXT'
# Picture

<img src="missing.png" onerror="window.webkit.messageHandlers.nivra.postMessage({command: 'log_error', args: {message: 'onerror-marker'}})">

Text below the picture.
TEXT
# A followed link goes to the desktop's web browser: here a recorder.
links=$(e2e_record_handler browser "x-scheme-handler/http;x-scheme-handler/https")
link_followed() {
  local E2E_LOG=$links E2E_PID=
  e2e_wait_line "$1" 1 10
}

page_loads() {
  nivra_count "# Page Load ─"
}

# Start-up: both documents and, on this first run, "Getting Started" reach main-ready.
nivra_start "$docs/picture.md" "$document"
check "start: every window reaches main-ready" nivra_ready 3
window=$(e2e_wait_window "^page$")
check "start: the page's window" test -n "$window"
check "start: the contents were asked for before main-ready" \
  nivra_before "b   >>>> document.document_contents" "$NIVRA_MAIN_READY"
check "start: ... and answered, with the time it took" \
  nivra_before "b   <<<< document.document_contents duration=" "$NIVRA_MAIN_READY"
check "start: the page finished loading before main-ready" \
  nivra_before "# Page Load End ─" "$NIVRA_MAIN_READY"
nivra_only_window "$window"
check "start: the content pane is not blank" \
  nivra_wait_shown "$window" content "$E2E_DIR/start-content.png"
check "start: the headings pane is not blank" \
  nivra_wait_shown "$window" headings "$E2E_DIR/start-headings.png"
e2e_shot "$E2E_DIR/start.png"
nivra_region "$E2E_DIR/start.png" "$window" content "$E2E_DIR/start-content.png"
nivra_region "$E2E_DIR/start.png" "$window" content-rest "$E2E_DIR/start-rest.png"

# Search as you type, then Escape.
e2e_click "$window" 300 15
e2e_type "$window" alpha
check "search: the command's entry line" nivra_wait "b   >>>> document.document_search"
check "search: ... and its exit line" nivra_wait "b   <<<< document.document_search duration="
check "search: the page searched the whole word" \
  nivra_wait 'f  >>    ContentService.retrieveSearch search = "alpha"'
check "search: the content pane changes" nivra_wait_region "$window" content \
  "$E2E_DIR/start-content.png" differs "$E2E_DIR/search-content.png"
e2e_key "$window" Escape
check "search: Escape shows the document as it was" nivra_wait_region "$window" content \
  "$E2E_DIR/start-content.png" matches "$E2E_DIR/escape-content.png" 200

# A link to a web page goes to the browser; the window keeps the document. The click selects
# the first section, which changes its look, so the rest of the pane is compared.
e2e_click "$window" 300 85
check "link: the browser gets the address" link_followed "https://example.invalid/"
check "link: the window shows the same document" nivra_wait_region "$window" content-rest \
  "$E2E_DIR/start-rest.png" matches "$E2E_DIR/link-rest.png" 50

# A change on disk reaches the page.
printf '# Alpha\nThe first section, changed on disk.\n' >"$document"
check "refresh: the page is told" nivra_wait "f >>>>   listeners.onDocumentRefresh"
check "refresh: the page retrieves the contents again" nivra_wait "ContentManager.refresh()"
check "refresh: the page is done" nivra_wait "f <<<<   listeners.onDocumentRefresh"

status=0
e2e_stop || status=$?
check "end: SIGTERM ends it with 0" test "$status" -eq 0
check "end: each page loaded once" test "$(page_loads)" -eq "$(nivra_count "$NIVRA_MAIN_READY")"
check "end: the markdown's inline handler never ran" test "$(nivra_count onerror-marker)" -eq 0

e2e_checks_passed
