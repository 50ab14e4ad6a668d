#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The three windows in a real X server with a window manager: each outer frame centred on the
# screen when first shown; the help and About windows restored from the minimised state by F1,
# the Help item and the About item; Tab Tab Enter in the About window with the agreement's
# tooltip up reaching "Yes I Agree. [OK]"; the context menu showing its last separator.
# Usage: window_behaviour_e2e.sh KESTRIX_EXECUTABLE [SCREENSHOT_DIRECTORY]
source "$(dirname "$0")/e2e_lib.sh"

kestrix=$1
shots=${2:-$E2E_TMP}
mkdir -p "$shots"

# Gives a window the focus, failing rather than waiting for ever on one that cannot take it.
focus() {
    timeout 5 xdotool windowactivate --sync "$1" >/dev/null 2>&1 ||
        timeout 5 xdotool windowfocus --sync "$1" >/dev/null 2>&1
}

# The top-level window the window manager framed a client in.
frame_of() {
    local window=$1 parent root
    root=$(xwininfo -root | awk '/Window id:/ {print $4}')
    while true; do
        parent=$(xwininfo -tree -id "$window" | awk '/Parent window id:/ {print $4}')
        [ "$((parent))" -eq "$((root))" ] && break
        window=$parent
    done
    echo "$window"
}

# left,top widthxheight of a window on the screen.
placement() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x "," y " " w "x" h}'
}

# Where a frame of the given placement would sit if centred on the screen:
# ((screen - frame) / 2, each at least 0).
centred() {
    local screen size
    screen=$(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w " " h}')
    size=${1#* }
    awk -v s="$screen" -v f="$size" 'BEGIN {
        split(s, sc, " "); split(f, fr, "x");
        x = int((sc[1] - fr[1]) / 2); y = int((sc[2] - fr[2]) / 2);
        if (x < 0) x = 0; if (y < 0) y = 0;
        print x "," y " " f }'
}

is_centred() {
    local frame
    frame=$(placement "$(frame_of "$1")")
    [ "$(centred "$frame")" == "$frame" ]
}

# The window manager may still move a frame just after mapping it: the check waits for it.
check_centred() {
    local name=$1 client=$2 frame
    e2e_wait_until 5 is_centred "$client"
    frame=$(placement "$(frame_of "$client")")
    echo "$name: client $(placement "$client"), frame $frame"
    e2e_check "$name: the outer frame is centred on the screen" "$(centred "$frame")" "$frame"
}

# "shown" when the window is mapped and not minimised, "minimised" when the window manager holds
# it iconic, "hidden" otherwise.
window_state() {
    local map
    map=$(xwininfo -id "$1" 2>/dev/null | awk '/Map State:/ {print $3}')
    if xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN; then
        echo minimised
    elif [ "$map" == "IsViewable" ]; then
        echo shown
    else
        echo hidden
    fi
}

in_state() {
    [ "$(window_state "$1")" == "$2" ]
}

wait_state() {
    e2e_wait_until 5 in_state "$1" "$2"
}

# The client at the top of the window manager's stacking order.
topmost() {
    xprop -root _NET_CLIENT_LIST_STACKING | awk '{print $NF}'
}

active() {
    xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}'
}

same_window() {
    [ "$(($1))" -eq "$(($2))" ] && echo same || echo "different ($1, $2)"
}

# The main window's context menu: Copy, Paste, Help, About, MakeNoise, Be Silent.
menu_item() {
    focus "$main"
    xdotool mousemove --window "$main" 130 105 click 3
    e2e_wait_until 5 menu_up || e2e_fail "the right click opened no menu"
    local i
    for ((i = 0; i < $1; i++)); do e2e_key Down; done
    e2e_key Return
}

# Minimises a window, runs a command that should show it, and checks that it is back in front.
check_restored() {
    local name=$1 window=$2
    shift 2
    xdotool windowminimize "$window"
    wait_state "$window" minimised
    e2e_check "$name: the window manager minimised it" "minimised" "$(window_state "$window")"
    "$@"
    wait_state "$window" shown
    e2e_check "$name: shown again" "shown" "$(window_state "$window")"
    e2e_check_becomes "$name: in front" "same" 5 eval 'same_window "$(topmost)" "$window"'
    e2e_check_becomes "$name: active" "same" 5 eval 'same_window "$(active)" "$window"'
}

# The program's mapped windows that the window manager does not frame (menus, tooltips).
unmanaged_windows() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$E2E_APP_PID" 2>/dev/null); do
        xwininfo -all -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' && echo "$id"
    done
}

# Prints the first unmanaged window, if there is one.
menu_up() {
    local found
    found=$(unmanaged_windows | head -n 1)
    [ -n "$found" ] && echo "$found"
}

no_menu_up() {
    [ -z "$(unmanaged_windows)" ]
}

e2e_start_x
e2e_start_app "$kestrix"
main=$(e2e_wait_window Kestrix 15) || e2e_fail "no window titled Kestrix"
check_centred "main window" "$main"

# One secondary window at a time: an About window that is repainted takes the activation, as it
# should, and would make the help window's checks about the About window.
focus "$main"
e2e_key F1
help=$(e2e_wait_window "Kestrix Help" 5) || e2e_fail "F1 showed no help window"
check_centred "help window" "$help"

# Minimised, it comes back in front by F1 and by the Help item.
check_restored "help window by F1" "$help" eval 'focus "$main"; e2e_key F1'
check_restored "help window by the Help item" "$help" menu_item 3
focus "$help"
e2e_key Return
wait_state "$help" hidden || e2e_fail "Enter did not close the help window"

menu_item 4
about=$(e2e_wait_window "About Ombrel" 5) || e2e_fail "the About item showed nothing"
check_centred "About window" "$about"
check_restored "About window by the About item" "$about" menu_item 4

# With the pointer resting on the agreement its tooltip is up; Tab hides it, and its going must
# not send the focus back to the agreement: Tab Tab Enter is "No. I Don't Agree." then
# "Yes I Agree. [OK]", which hides the window.
focus "$about"
# A tooltip is timed from a move of the pointer in the active window. The window manager's word
# that the window is active reaches the program a moment after it reaches this script, and a
# move made in between starts nothing; a person's hand keeps moving, and so does this pointer,
# by a pixel a second.
hover_step=0
hover_shows_tooltip() {
    xdotool mousemove --window "$about" 150 $((260 + hover_step++ % 2))
    e2e_wait_until 1.5 menu_up
}
tooltip=$(e2e_wait_until 10 hover_shows_tooltip)
e2e_check "the agreement's tooltip is up" "up" "$([ -n "$tooltip" ] && echo up || echo none)"
# The tooltip's going, and the window manager's answer to it, come before the next key.
e2e_key Tab
e2e_wait_until 5 no_menu_up || e2e_fail "Tab left the agreement's tooltip up"
e2e_key Tab
e2e_key Return
wait_state "$about" hidden
e2e_check "Tab Tab Enter accepts: the About window is hidden" "hidden" "$(window_state "$about")"
e2e_check "Tab Tab Enter leaves the program running" "running" \
    "$(kill -0 "$E2E_APP_PID" 2>/dev/null && echo running || echo ended)"
xdotool mousemove 5 5

# The context menu ends in a separator: three lines across the menu, the last below every entry.
focus "$main"
xdotool mousemove --window "$main" 130 105 click 3
menu=$(e2e_wait_until 5 menu_up) || e2e_fail "the right click opened no menu"
# Rows of one colour other than the menu's face across the middle of the menu, in runs; the
# menu's own border (its first and last row) does not count. The menu is captured again until it
# is drawn whole.
separator_lines() {
    convert "$shots/context-menu.png" -depth 8 txt:- | awk -F'[,: ]+' '
    NR > 1 { x = $1; y = $2; c = $0; sub(/.*#/, "", c); sub(/ .*/, "", c);
             pixel[y, x] = c; if (x > w) w = x; if (y > h) h = y; count[c]++ }
    END {
        for (c in count) if (count[c] > best) { best = count[c]; face = c }
        runs = 0; last = -2; report = ""
        for (y = 1; y < h; y++) {
            first = pixel[y, int(w * 0.2)]; line = first != face
            for (x = int(w * 0.2); line && x <= int(w * 0.8); x++) if (pixel[y, x] != first) line = 0
            if (line) { if (y != last + 1) { runs++; report = report " " y } last = y }
        }
        print runs ":" report " of " h + 1 }'
}
separators() {
    local lines
    e2e_screenshot "$menu" "$shots/context-menu.png"
    lines=$(separator_lines)
    echo "${lines%%:*}"
}
e2e_check_becomes "the context menu shows three separators" "3" 5 separators
echo "separator lines (count: top rows of height): $(separator_lines)"
e2e_key Escape

# Closing the main window ends the program, with exit status 0.
focus "$main"
e2e_key alt+F4
e2e_check_ended "closing the main window" 10

e2e_finish
