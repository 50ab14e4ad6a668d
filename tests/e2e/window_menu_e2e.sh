#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window menu of the real window, with a window manager that leaves Alt+Space to the
# program: the popup items at its top run their handlers, and Close closes the program.
# Usage: window_menu_e2e.sh KESTRIX_EXECUTABLE
source "$(dirname "$0")/e2e_lib.sh"

kestrix=$1

e2e_start_x
# The window manager's own menu usually takes Alt+Space; this one is told not to.
sed '/<keybind key="A-space">/,/<\/keybind>/d' /etc/xdg/openbox/rc.xml >"$E2E_TMP/rc.xml"
openbox --replace --sm-disable --config-file "$E2E_TMP/rc.xml" >/dev/null 2>&1 &
E2E_PIDS+=($!)
sleep 0.5

e2e_start_calculator "$kestrix"
window=$E2E_WINDOW

visible() {
    xdotool search --onlyvisible --pid "$E2E_APP_PID" 2>/dev/null | wc -l
}

e2e_clip_set "before"
e2e_type "42"
before=$(visible)
e2e_key alt+space
sleep 0.5
e2e_check "Alt+Space opens the window menu" "$((before + 1))" "$(visible)"
# The first entry is the popup menu's "Copy".
e2e_key Down Return
sleep 0.4
e2e_check "Copy chosen from the window menu" "42" "$(e2e_clip_get)"
e2e_check "the menu closed" "$before" "$(visible)"

# The last entry is the window system's Close, which matches no popup item and closes.
e2e_focus "$window"
e2e_key alt+space
sleep 0.5
e2e_key Up Return
e2e_check_ended "Close from the window menu" 3

e2e_finish
