#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The calculator on a Wayland desktop: GNOME's compositor (mutter, headless, with XWayland) in a
# private session. With no platform chosen, the calculator must take X11 through XWayland, and
# so stay on top of a newer window and start centred; a platform the user chooses still wins.
# Usage: wayland_desktop_e2e.sh KESTRIX CLOSE-WINDOW-TOOL
source "$(dirname "$0")/e2e_lib.sh"
kestrix=$1
close_window=$2

e2e_need mutter xdotool xprop xwininfo xmessage

# The session's buses and sound server, then the compositor on that session bus, as GNOME runs
# them. The private runtime folder keeps the compositor's sockets apart from any desktop the test
# runs on.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XAUTHORITY
e2e_start_buses
e2e_start_sound
runtime=$XDG_RUNTIME_DIR
export XDG_SESSION_TYPE=wayland
log="$E2E_TMP/mutter.log"
mutter --headless --wayland --virtual-monitor 1280x800 --wayland-display=kestrix-e2e >"$log" 2>&1 &
E2E_PIDS+=($!)
xwayland_display() {
    grep -a -o 'public X11 display :[0-9]*' "$log" | grep -o ':[0-9]*' && [ -S "$runtime/kestrix-e2e" ]
}
display=$(e2e_wait_until 20 xwayland_display) ||
    e2e_skip "mutter did not start with XWayland: $(tail -n 3 "$log")"
export WAYLAND_DISPLAY=kestrix-e2e DISPLAY=$display
XAUTHORITY=$(ls -t "$runtime"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1)
export XAUTHORITY
e2e_wait_until 10 e2e_wm_running || e2e_fail "mutter manages no X11 windows"

# The window the compositor manages under that title. Newer releases of mutter draw the frames
# in a client of their own, whose frame windows carry the title too.
managed_window() {  # NAME
    local id
    for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" == "$1" ] && echo "$((id))" && return 0
    done
    return 1
}

# 1. Nothing chosen: the window appears on XWayland's X server.
e2e_start_app "$kestrix"
kestrix_pid=$E2E_APP_PID
window=$(e2e_wait_until 20 managed_window Kestrix) ||
    e2e_fail "no X11 window titled Kestrix: $(cat "$E2E_APP_LOG")"
e2e_check "an X11 window" "Kestrix" "$(xdotool getwindowname "$window")"

read -r screen_width screen_height < <(xdpyinfo | awk '/dimensions:/ { split($2, s, "x"); print s[1], s[2] }')
geometry=$(xwininfo -id "$window")
left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$geometry")
top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$geometry")
width=$(awk '/Width:/ {print $2}' <<<"$geometry")
height=$(awk '/Height:/ {print $2}' <<<"$geometry")
e2e_check "client area" "291x194" "${width}x${height}"
# The frame is centred, so the client area lies off centre by at most the frame's widths.
off_x=$(((left + width / 2) - screen_width / 2))
off_y=$(((top + height / 2) - screen_height / 2))
e2e_check "centred on the ${screen_width}x${screen_height} screen (offset $off_x,$off_y)" yes \
    "$([ ${off_x#-} -le 16 ] && [ ${off_y#-} -le 24 ] && echo yes || echo no)"

# 2. A newer window, opened over the calculator and given the focus, stays below it.
xmessage -geometry 700x500+290+150 "a newer window" >/dev/null 2>&1 &
E2E_PIDS+=($!)
newer=$(e2e_wait_until 10 managed_window xmessage) || e2e_fail "the newer window did not appear"
position() {
    local i=0 id
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*'); do
        [ $((id)) -eq $(($1)) ] && echo $i
        i=$((i + 1))
    done
}
# The compositor stacks the newer window once it has mapped it.
above_newer() {
    local mine theirs
    mine=$(position "$window")
    theirs=$(position "$newer")
    [ -n "$mine" ] && [ -n "$theirs" ] && [ "$mine" -gt "$theirs" ] && echo yes || echo "no ($mine, $theirs)"
}
e2e_check_becomes "stays above the newer window" yes 5 above_newer
e2e_check "asks to stay above" 1 "$(xprop -id "$window" _NET_WM_STATE | grep -c _NET_WM_STATE_ABOVE)"

# Closed as by its close box.
"$close_window" "$window" || e2e_fail "cannot ask the window manager to close the window"
e2e_wait_exit "$kestrix_pid" 10 || e2e_fail "the calculator did not end when closed"
wait "$kestrix_pid"
e2e_check "exit status after closing" 0 "$?"

# 3. Qt's -platform chosen by the user wins: a native Wayland window, none on X11.
# Qt's Wayland client leaves its display's objects allocated at exit: this one process has their
# leaks suppressed, by Qt's functions at their root (see the file), and the leak check stays on for
# everything else in it. The Wayland client libraries are built without frame pointers: the
# slower unwinder gives the sanitizer whole stacks, so that their leaks are told apart from ours.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0" \
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions='$E2E_DIR/qt_wayland_client.supp'" \
    e2e_start_app "$kestrix" -platform wayland
# The start cue sounds once the window is on the screen.
e2e_wait_until 20 e2e_sound_playing || e2e_fail "no start cue from the native Wayland window"
kill -0 "$E2E_APP_PID" 2>/dev/null
e2e_check "runs with -platform wayland" 0 "$?"
e2e_check "no X11 window with -platform wayland" "" "$(xdotool search --name '^Kestrix$' 2>/dev/null)"
kill -TERM "$E2E_APP_PID"
# Under the sanitizer the leak check at exit names every suppressed allocation's functions first,
# which takes seconds on a loaded machine.
e2e_check_ended "the native Wayland window after SIGTERM" 60

e2e_finish
