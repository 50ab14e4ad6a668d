#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The calculator in a real X server with a window manager: its window, typing, the clipboard,
# the context menu, a screenshot of a result, and closing by Alt+F4 and by the window manager.
# Usage: main_window_e2e.sh KESTRIX_EXECUTABLE [SCREENSHOT_DIRECTORY]
source "$(dirname "$0")/e2e_lib.sh"

kestrix=$1
shots=${2:-$E2E_TMP}
mkdir -p "$shots"

# An error box captioned with the program's name must come up within 5 s; OK closes it.
expect_error_box() {
    local box
    if box=$(e2e_wait_window kestrix 5); then
        e2e_check "$1" "kestrix" "$(xdotool getwindowname "$box")"
        e2e_key Return
        e2e_wait_hidden kestrix || e2e_check "$1: OK closes it" "closed" "open"
    else
        e2e_check "$1" "kestrix" "(no error box)"
    fi
}

e2e_start_x
e2e_start_app "$kestrix"
window=$(e2e_wait_window Kestrix 15) || e2e_fail "no window titled Kestrix"
e2e_check "window title" "Kestrix" "$(xdotool getwindowname "$window")"

geometry=$(xwininfo -id "$window")
width=$(awk '/Width:/ {print $2}' <<<"$geometry")
height=$(awk '/Height:/ {print $2}' <<<"$geometry")
e2e_check "client area" "291x194" "${width}x${height}"

above=$(xprop -id "$window" _NET_WM_STATE | grep -c _NET_WM_STATE_ABOVE)
e2e_check "always on top" "1" "$above"

e2e_focus "$window"
e2e_type "2+3="
e2e_type "x"
e2e_check_becomes "2+3= copied" "5" 5 e2e_clip_get

e2e_clip_set " 42 "
e2e_type "v+1=x"
e2e_check_becomes "pasted 42, +1= copied" "43" 5 e2e_clip_get

# A right click over a key opens the context menu as a window of its own; Escape closes it.
visible_before=$(e2e_app_windows)
xdotool mousemove --window "$window" 130 105 click 3
e2e_check_becomes "right click opens the menu" "$((visible_before + 1))" 5 e2e_app_windows
e2e_key Escape
e2e_check_becomes "Escape closes the menu" "$visible_before" 5 e2e_app_windows

# A failed command shows the error box, captioned with the program's name, above the window.
e2e_focus "$window"
e2e_type "1/0="
expect_error_box "error box caption"

# Megabytes on the clipboard: pasted, drawn, and the calculator goes on at once; a paste that
# does not convert gets its error box without delay.
e2e_focus "$window"
head -c 2000000 /dev/zero | tr '\0' '7' | e2e_clip_set
e2e_type "v"
e2e_type "c1+1=x"
e2e_check_becomes "a large paste leaves the calculator working" "2" 10 e2e_clip_get
head -c 2000000 /dev/zero | tr '\0' 'a' | e2e_clip_set
e2e_type "vn"
expect_error_box "an error box for a large paste within 5 s"

e2e_focus "$window"
e2e_type "c12.5*4=x"
e2e_check_becomes "12.5*4= copied" "50" 5 e2e_clip_get
# The display strip: white with black text in its right part, the face colour around it. The
# window is captured again until the result is drawn.
picture="$shots/kestrix-12.5x4.png"
strip() {
    e2e_screenshot "$window" "$picture"
    convert "$picture" -crop 40x20+240+16 -format '%[fx:minima.r*255],%[fx:maxima.r*255]' info:
}
e2e_check_becomes "black text on white at the display's right end" "0,255" 5 strip
left=$(convert "$picture" -crop 100x20+30+16 -format '%[fx:minima.r*255]' info:)
e2e_check "nothing drawn in the strip's left part" "255" "$left"

e2e_focus "$window"
e2e_key alt+F4
e2e_check_ended "Alt+F4" 10

# The window manager's own close request, as its title bar's close box or a task bar sends it.
e2e_start_calculator "$kestrix"
e2e_close "$E2E_WINDOW"
e2e_check_ended "the window manager's close request" 10
e2e_check_prompt "the window manager's close request"

e2e_finish
