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
wm_check() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null; }
first_wm=$(wm_check)
openbox --replace --sm-disable --config-file "$E2E_TMP/rc.xml" >/dev/null 2>&1 &
E2E_PIDS+=($!)
# The new window manager announces itself with a check window of its own.
wm_replaced() { e2e_wm_running && [ "$(wm_check)" != "$first_wm" ]; }
e2e_wait_until 10 wm_replaced || e2e_fail "openbox did not take over with its new keys"

e2e_start_calculator "$kestrix"
window=$E2E_WINDOW

e2e_clip_set "before"
e2e_type "42"
before=$(e2e_app_windows)
e2e_key alt+space
e2e_check_becomes "Alt+Space opens the window menu" "$((before + 1))" 5 e2e_app_windows
# The first entry is the popup menu's "Copy".
e2e_key Down Return
e2e_check_becomes "Copy chosen from the window menu" "42" 5 e2e_clip_get
e2e_check_becomes "the menu closed" "$before" 5 e2e_app_windows

# The last entry is the window system's Close, which matches no popup item and closes.
e2e_focus "$window"
e2e_key alt+space
e2e_wait_until 5 e2e_prints "$((before + 1))" e2e_app_windows || e2e_fail "Alt+Space opened no menu the second time"
e2e_key Up Return
e2e_check_ended "Close from the window menu" 10

e2e_finish
