#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The help and About windows in a real X server with a window manager: F1, the help window's
# "About", accepting, closing either window, and declining, which ends the program.
# Usage: help_about_e2e.sh KESTRIX_EXECUTABLE [SCREENSHOT_DIRECTORY]
source "$(dirname "$0")/e2e_lib.sh"

kestrix=$1
shots=${2:-$E2E_TMP}
mkdir -p "$shots"

client_size() {
    local geometry
    geometry=$(xwininfo -id "$1")
    echo "$(awk '/Width:/ {print $2}' <<<"$geometry")x$(awk '/Height:/ {print $2}' <<<"$geometry")"
}

client_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x "," y}'
}

above() {
    xprop -id "$1" _NET_WM_STATE | grep -c _NET_WM_STATE_ABOVE
}

# Whether a window titled exactly NAME is visible now.
shown() {
    if e2e_window_named "$1" >/dev/null; then
        echo shown
    else
        echo hidden
    fi
}

# The topmost window and the active one, as decimal ids.
front() {
    local top active
    top=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*, //; s/.*# //')
    active=$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //')
    echo "$((top)) $((active))"
}

alive() {
    kill -0 "$E2E_APP_PID" 2>/dev/null && echo running || echo ended
}

# Clicks at a point of a window's client area.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# The main window's About command, from its context menu: Copy, Paste, Help, About.
about_from_menu() {
    local before
    before=$(e2e_app_windows)
    xdotool mousemove --window "$1" 130 105 click 3
    e2e_wait_until 5 menu_open "$before" || e2e_fail "the right click opened no menu"
    e2e_key Down Down Down Down Return
}

menu_open() {
    [ "$(e2e_app_windows)" -gt "$1" ]
}

e2e_start_x
# The screen reader's bridge is on, as for a person who uses one: the accessibility bus then
# hears of every window shown and hidden, and that must not hold up the end of the program.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
e2e_start_app "$kestrix"
main=$(e2e_wait_window Kestrix 15) || e2e_fail "no window titled Kestrix"

e2e_focus "$main"
e2e_key F1
help=$(e2e_wait_window "Kestrix Help" 5) || e2e_fail "F1 showed no help window"
e2e_check "help window's client area" "632x446" "$(client_size "$help")"
e2e_check "help window stays on top" "1" "$(above "$help")"
e2e_screenshot "$help" "$shots/help-window.png"
first_place=$(client_origin "$help")

# Its close box (Alt+F4 asks the window manager for the same) hides it; the program goes on.
e2e_focus "$help"
e2e_key alt+F4
e2e_wait_hidden "Kestrix Help"
e2e_check "closing the help window hides it" "hidden" "$(shown "Kestrix Help")"
e2e_check "closing the help window leaves the program running" "running" "$(alive)"
e2e_check "the main window stays" "shown" "$(shown Kestrix)"

e2e_focus "$main"
e2e_key F1
help=$(e2e_wait_window "Kestrix Help" 5) || e2e_fail "F1 showed no help window the second time"
e2e_check "the help window comes back where it was" "$first_place" "$(client_origin "$help")"

# "About" (536, 40, 87 x 25) hides the help and shows the About window.
click "$help" 579 52
about=$(e2e_wait_window "About Ombrel" 5) || e2e_fail "the help window's About showed nothing"
e2e_wait_hidden "Kestrix Help"
e2e_check "About hides the help window" "hidden" "$(shown "Kestrix Help")"
e2e_check "About window's client area" "470x442" "$(client_size "$about")"
e2e_check "About window stays on top" "1" "$(above "$about")"
e2e_screenshot "$about" "$shots/about-window.png"

# "Yes I Agree. [OK]" (164, 412, 301 x 29) hides it.
click "$about" 314 426
e2e_wait_hidden "About Ombrel"
e2e_check "accepting hides the About window" "hidden" "$(shown "About Ombrel")"
e2e_check "accepting leaves the program running" "running" "$(alive)"

# The About command shows it again; its close box hides it.
e2e_focus "$main"
about_from_menu "$main"
about=$(e2e_wait_window "About Ombrel" 5) || e2e_fail "the About command showed nothing"
e2e_focus "$about"
e2e_key alt+F4
e2e_wait_hidden "About Ombrel"
e2e_check "closing the About window hides it" "hidden" "$(shown "About Ombrel")"
e2e_check "closing the About window leaves the program running" "running" "$(alive)"

# With the About window open and the help window minimised, F1 brings the help window back in
# front of every other window, with the keyboard.
e2e_focus "$main"
e2e_key F1
help=$(e2e_wait_window "Kestrix Help" 5) || e2e_fail "F1 showed no help window before minimising"
xdotool windowminimize --sync "$help"
e2e_focus "$main"
about_from_menu "$main"
about=$(e2e_wait_window "About Ombrel" 5) || e2e_fail "the About command showed nothing over the main window"
e2e_focus "$main"
e2e_key F1
e2e_check_becomes "F1 restores the minimised help window in front, active" "$help $help" 5 front
e2e_screenshot root "$E2E_TMP/restored.png"
e2e_check "and it stays there while the About window repaints" "$help $help" "$(front)"
e2e_focus "$help"
e2e_key alt+F4
e2e_wait_hidden "Kestrix Help"
e2e_focus "$about"
e2e_key alt+F4
e2e_wait_hidden "About Ombrel"

# Declining with the help window open too ends the whole program.
e2e_focus "$main"
e2e_key F1
e2e_wait_window "Kestrix Help" 5 >/dev/null || e2e_fail "F1 showed no help window the third time"
e2e_focus "$main"
about_from_menu "$main"
about=$(e2e_wait_window "About Ombrel" 5) || e2e_fail "the About command showed nothing the second time"
e2e_check "the help window stays while the About window opens" "shown" "$(shown "Kestrix Help")"
click "$about" 84 426
e2e_check_ended "declining" 10
e2e_check_prompt "declining"

e2e_finish
