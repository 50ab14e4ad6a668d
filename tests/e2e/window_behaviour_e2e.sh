#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The three windows in a real X server with a window manager: each outer frame centred on the
# screen when first shown; the help and About windows restored from the minimised state by F1,
# the Help item and the About item; Tab Tab Enter in the About window with the agreement's
# tooltip up reaching "Yes I Agree. [OK]"; the context menu showing its last separator; the
# title-bar boxes the window manager offers each window (minimise and close on the main window,
# close alone on the help and About windows), under openbox and under each of xfwm4, kwin_x11
# and mutter that is installed.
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

# The title-bar boxes a window manager offers a window, from the actions it allows it:
# "minimise maximise close", each present or "-".
boxes() {
    local actions
    actions=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null)
    local minimise=- maximise=- close=-
    grep -q _NET_WM_ACTION_MINIMIZE <<<"$actions" && minimise=minimise
    grep -q _NET_WM_ACTION_MAXIMIZE <<<"$actions" && maximise=maximise
    grep -q _NET_WM_ACTION_CLOSE <<<"$actions" && close=close
    echo "$minimise $maximise $close"
}

# Minimises a window, runs a command that should show it, and checks that it is back in front.
# A window the window manager offers no minimise box stays where it is.
check_restored() {
    local name=$1 window=$2
    shift 2
    xdotool windowminimize "$window"
    if [ "$(boxes "$window")" == "- - close" ]; then
        sleep 0.2
        e2e_check "$name: the window manager keeps it shown" "shown" "$(window_state "$window")"
    else
        wait_state "$window" minimised
        e2e_check "$name: the window manager minimised it" "minimised" "$(window_state "$window")"
    fi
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
e2e_check "openbox: the main window's boxes" "minimise - close" "$(boxes "$main")"
e2e_check "openbox: the help window's boxes" "- - close" "$(boxes "$help")"
import -window "$(frame_of "$help")" "$shots/openbox-help-frame.png"

# Minimised, it comes back in front by F1 and by the Help item.
check_restored "help window by F1" "$help" eval 'focus "$main"; e2e_key F1'
check_restored "help window by the Help item" "$help" menu_item 3
focus "$help"
e2e_key Return
wait_state "$help" hidden || e2e_fail "Enter did not close the help window"

menu_item 4
about=$(e2e_wait_window "About Ombrel" 5) || e2e_fail "the About item showed nothing"
check_centred "About window" "$about"
e2e_check "openbox: the About window's boxes" "- - close" "$(boxes "$about")"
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

# The same windows under the other window managers people use, each on a display of its own.
# Mutter shows the boxes its settings lay out: here all three, as on a desktop that has them.
wm_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
        xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_WM_ALLOWED_ACTIONS
}
boxes_under() {
    local wm=$1 settings="$E2E_TMP/settings-$1" main help about
    e2e_new_display 1280x800x24
    export DISPLAY=$E2E_NEW_DISPLAY
    case $wm in
    xfwm4) xfwm4 --compositor=off --sm-client-disable >"$E2E_TMP/$wm.log" 2>&1 & ;;
    kwin_x11) KWIN_COMPOSE=N kwin_x11 --replace >"$E2E_TMP/$wm.log" 2>&1 & ;;
    mutter)
        mkdir -p "$settings/glib-2.0/settings"
        printf '[org/gnome/desktop/wm/preferences]\nbutton-layout=%s\n' \
            "'appmenu:minimize,maximize,close'" >"$settings/glib-2.0/settings/keyfile"
        GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME=$settings mutter --x11 --replace --sm-disable \
            >"$E2E_TMP/$wm.log" 2>&1 &
        ;;
    esac
    E2E_PIDS+=($!)
    e2e_wait_until 60 wm_ready || e2e_fail "$wm did not start; it said: $(tail -5 "$E2E_TMP/$wm.log")"
    e2e_start_app "$kestrix"
    main=$(e2e_wait_window Kestrix 15) || e2e_fail "$wm: no window titled Kestrix"
    focus "$main"
    e2e_key F1
    help=$(e2e_wait_window "Kestrix Help" 5) || e2e_fail "$wm: F1 showed no help window"
    # The help window's "About" hides it; F1 shows it again beside the About window.
    xdotool mousemove --window "$help" 579 52 click 1
    about=$(e2e_wait_window "About Ombrel" 5) || e2e_fail "$wm: no About window"
    focus "$main"
    e2e_key F1
    help=$(e2e_wait_window "Kestrix Help" 5) || e2e_fail "$wm: F1 showed no help window again"
    e2e_check_becomes "$wm: the main window's boxes" "minimise - close" 5 boxes "$main"
    e2e_check_becomes "$wm: the help window's boxes" "- - close" 5 boxes "$help"
    e2e_check_becomes "$wm: the About window's boxes" "- - close" 5 boxes "$about"
    xdotool windowmove "$main" 20 40 windowmove "$about" 20 320 windowmove "$help" 560 20
    sleep 0.5
    import -window root "$shots/title-bars-$wm.png"
    # Whichever window the window manager made active, the session's end closes the program.
    kill -TERM "$E2E_APP_PID"
    e2e_check_ended "$wm: ended by SIGTERM" 10
}
for wm in xfwm4 kwin_x11 mutter; do
    if command -v "$wm" >/dev/null 2>&1; then
        boxes_under "$wm"
    else
        echo "$wm is not installed: its title bars are not checked"
    fi
done

e2e_finish
