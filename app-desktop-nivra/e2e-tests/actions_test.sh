#!/usr/bin/env bash
# What a document window does to go somewhere else, in the real program: a document link, the
# help key, the main menu and its windows, a new empty window. One start; what happened inside
# comes from the log, what the user sees from the X tree and screenshots.
# Usage (under testing/e2e/run): actions_test.sh <nivra program>
set -uo pipefail
NIVRA_PROGRAM=${1:?usage: actions_test.sh <nivra program>}
source "$(dirname "$0")/nivra.sh"
check() { e2e_check "$@"; }
fails() { e2e_fails "$@"; }

docs="$E2E_DIR/docs"
mkdir -p "$docs" "$E2E_DIR/notes"
# The link is the first section's only line, so a click just below its heading lands on it.
cat >"$docs/first.nivra" <<'TEXT'
# First
<doc "second.nivra">The second document, one click away from here<>

# More
The first document's other section.
TEXT
cat >"$docs/second.nivra" <<'TEXT'
# Second
The linked document shows a text of its own, far longer than the first one's line.
TEXT
settings="$XDG_CONFIG_HOME/Nivra/settings.yaml"

in_tree() {
  xwininfo -root -tree | grep -q -F -- "\"$1\""
}
window_in_tree() {
  [[ -n "$1" ]] && xwininfo -root -tree | grep -q -F -- "$(printf '0x%x' "$1") \"$2\""
}
not_in_tree() {
  e2e_within 10 fails in_tree "$1"
}
no_window() {
  [[ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]]
}
# The pop-up menu is drawn over the window: the screen differs from the shot before it.
menu_shows() {
  e2e_within 10 screen_differs "$E2E_DIR/before-menu.png" "$E2E_DIR/menu.png"
}
screen_differs() {
  e2e_shot "$2" && fails e2e_compare "$1" "$2" 500
}
screen_matches() {
  e2e_shot "$2" && e2e_compare "$1" "$2" 500
}
window_shows() {
  e2e_shot "$E2E_DIR/shot.png" && e2e_crop "$E2E_DIR/shot.png" "$1" "$2" && e2e_non_blank "$2"
}
settings_hold_folder() {
  e2e_within 10 grep -q -F -- "$E2E_DIR/notes" "$settings"
}
# The menu button sits at the right end of the search bar.
click_menu() {
  local width
  width=$(xwininfo -id "$window" | sed -n 's/^ *Width: *//p')
  e2e_click "$window" "$((width - 14))" 15
}
# The menu button pops the menu up; it is ready for keys once it is drawn.
open_menu() {
  local popups
  popups=$(nivra_count "b   >>>> main_windows.show_main_menu")
  e2e_shot "$E2E_DIR/before-menu.png"
  click_menu
  nivra_wait "b   >>>> main_windows.show_main_menu" "$((popups + 1))" 10 && menu_shows
}
# A pick from the pop-up menu with the keyboard: the n-th item, separators skipped, until the
# log shows the pick's command. A pop-up that is drawn may take its keyboard grab a moment
# later, and keys sent before it are lost; then the menu is closed and opened again.
menu_pick() {
  local items=$1 command=$2 downs=() n attempt
  for ((n = 0; n < items; n++)); do downs+=(Down); done
  for attempt in 1 2 3; do
    if open_menu; then
      xdotool key --delay 50 "${downs[@]}" Return
      nivra_wait "b   >>>> $command" 1 5 2>/dev/null && return 0
    fi
    xdotool key Escape
  done
  return 1
}
# Keys go through the X server's own input (XTEST), as a keyboard's do, to the focused window.
# Keys sent to a window (XSendEvent) leave GTK's key state behind: the next real press of the
# same key in another window is lost.
press() {
  e2e_focus "$1" && xdotool key "${@:2}"
}

nivra_start "$docs/first.nivra"
check "start: main-ready" nivra_ready
window=$(e2e_wait_window "^first$")
check "start: the document's window" test -n "$window"
nivra_only_window "$window"
check "start: the document shows" nivra_wait_shown "$window" content "$E2E_DIR/first-content.png"

# A document link opens the linked document in the same window.
e2e_click "$window" 300 85
check "link: the command runs" nivra_wait "b   >>>> document.open_document"
check "link: the linked document's contents are asked for" \
  nivra_wait "b   >>>> document.document_contents" 2
check "link: the window is named after the linked document" test -n "$(e2e_wait_window "^second$" 10)"
check "link: the window shows something else" nivra_wait_region "$window" content \
  "$E2E_DIR/first-content.png" differs "$E2E_DIR/second-content.png"

# F1 opens the help in a window of its own.
press "$window" F1
check "help: the command runs" nivra_wait "all.show_app_help"
check "help: a window named after the help" test -n "$(e2e_wait_window "^Nivra Help$")"
nivra_only_window "$window"

# The menu button pops up the main menu; Escape closes it.
check "menu: the command runs and the pop-up shows" open_menu
xdotool key Escape
check "menu: Escape closes it" e2e_within 10 screen_matches "$E2E_DIR/before-menu.png" \
  "$E2E_DIR/after-menu.png"

# Ctrl+Shift+N opens an empty window.
press "$window" ctrl+shift+n
check "new window: an empty window" test -n "$(e2e_wait_window '^Nivra \(Beta\)$')"
nivra_only_window "$window"

# The menu's About opens the about window.
check "about: the menu's About runs its command" menu_pick 7 all.show_about
about=$(e2e_wait_window "^Nivra$")
check "about: the window is in the tree" window_in_tree "$about" "Nivra"
# Presented last, the about window is on top; moving the document's window away would leave
# it off the screen for the steps after.
xdotool windowraise "$about"
check "about: the window shows something" e2e_within 10 window_shows "$about" "$E2E_DIR/about.png"
press "$about" Escape
check "about: Escape closes the window" e2e_within 10 no_window "^Nivra$"
nivra_only_window "$window"

# The menu's Settings... opens the settings window; a folder typed in and Return save it.
check "settings: the menu's Settings... runs its command" \
  menu_pick 5 user_settings.show_user_settings
check "settings: the window opens" test -n "$(e2e_wait_window "^Nivra Settings$")"
settings_window=$(e2e_wait_window "^Nivra Settings$")
# The folder's field is the form's first line; what it holds is replaced. The form takes
# typed keys from the X server's own input (XTEST), not keys sent to its window.
check "settings: the form shows" e2e_within 10 window_shows "$settings_window" "$E2E_DIR/settings.png"
settings_width=$(xwininfo -id "$settings_window" | sed -n 's/^ *Width: *//p')
e2e_click "$settings_window" "$((settings_width * 60 / 100))" 30
xdotool key End shift+Home
xdotool type --delay 80 -- "$E2E_DIR/notes"
xdotool key Return
check "settings: the command runs" nivra_wait "b   >>>> user_settings.save_user_settings"
check "settings: the file holds the folder" settings_hold_folder
check "settings: the window closes" not_in_tree "Nivra Settings"

status=0
e2e_stop || status=$?
check "end: SIGTERM ends it with 0" test "$status" -eq 0

e2e_checks_passed
