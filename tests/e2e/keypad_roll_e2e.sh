#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The keypad roll on the real window: Esc, the wheel, a key typed during a run, the length of a
# run, a picture of the rolled-up window, and the sizes on a scaled desktop.
# Usage: keypad_roll_e2e.sh KESTRIX_EXECUTABLE [SCREENSHOT_DIRECTORY]
source "$(dirname "$0")/e2e_lib.sh"

kestrix=$1
shots=${2:-$E2E_TMP}
mkdir -p "$shots"

client_height() {
    xwininfo -id "$1" | awk '/Height:/ {print $2}'
}

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# Waits until the window's client area is the given height; prints the milliseconds since START,
# and on stderr the milliseconds from the first visible step to the last.
wait_height() {
    local window=$1 height=$2 start=$3 now seen first=""
    local before
    before=$(client_height "$window")
    # This loop measures as well as waits, so it looks as often as it can, for up to 20 s.
    while (($(now_ms) - start < 20000)); do
        seen=$(client_height "$window")
        now=$(now_ms)
        if [ -z "$first" ] && [ "$seen" != "$before" ]; then
            first=$now
        fi
        if [ "$seen" == "$height" ]; then
            echo "  first visible step to last: $((now - ${first:-$now})) ms" >&2
            echo $((now - start))
            return 0
        fi
        sleep 0.002
    done
    echo "timeout"
    return 1
}

# A run takes at least 38 pauses of 20 ms. The upper bound catches only a run that stalls: on a
# loaded machine under the sanitizer the input alone can take most of a second to arrive, and
# each of the 38 steps is resized and drawn late (up to 6 s a run was seen on a 2-core machine
# with a load of 20).
check_length() {
    local what=$1 length=$2
    echo "run length, $what, from the input to the last step: ${length} ms"
    if [[ "$length" =~ ^[0-9]+$ ]] && ((length >= 760 && length <= 15000)); then
        e2e_check "$what lasts 760 to 15000 ms" ok ok
    else
        e2e_check "$what lasts 760 to 15000 ms" ok "$length"
    fi
}

e2e_start_x
e2e_start_calculator "$kestrix"
window=$E2E_WINDOW
e2e_check "designed client height" 194 "$(client_height "$window")"
corner() { xwininfo -id "$window" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x","y}'; }
top_left=$(corner)

start=$(now_ms)
e2e_key Escape
check_length "Esc rolling up" "$(wait_height "$window" 46 "$start")"
e2e_check_becomes "rolled up" 46 20 client_height "$window"
e2e_check_becomes "top-left corner stays" "$top_left" 5 corner
e2e_screenshot "$window" "$shots/kestrix-rolled-up.png"
e2e_check "screenshot size" "291x46" "$(identify -format '%wx%h' "$shots/kestrix-rolled-up.png")"

start=$(now_ms)
e2e_key Escape
check_length "Esc rolling down" "$(wait_height "$window" 194 "$start")"
e2e_check_becomes "rolled down" 194 20 client_height "$window"
e2e_check_becomes "top-left corner stays" "$top_left" 5 corner

# Keys typed while the keypad rolls wait for the end of the run: while it goes on, the copy key
# has not yet copied; afterwards it has, with the digit typed before it.
e2e_clip_set "before"
xdotool key Escape
rolling() { [ "$(client_height "$window")" != 194 ]; }
e2e_wait_until 5 rolling || e2e_fail "Esc started no run"
xdotool type --delay 20 -- "c5x"
clip_during=$(e2e_clip_get)
height_during=$(client_height "$window")
if [ "$height_during" == 46 ]; then
    echo "the run ended before the keys could be checked; not judged this time"
else
    e2e_check "no key handled during the run" "before" "$clip_during"
fi
wait_height "$window" 46 "$(now_ms)" >/dev/null 2>&1
e2e_check_becomes "keys handled after the run, in order" "5" 5 e2e_clip_get

# The wheel: toward the user rolls down, away rolls up.
xdotool mousemove --window "$window" 150 20
start=$(now_ms)
xdotool click 5
check_length "wheel rolling down" "$(wait_height "$window" 194 "$start")"
start=$(now_ms)
xdotool click 4
check_length "wheel rolling up" "$(wait_height "$window" 46 "$start")"
e2e_check_becomes "wheel up rolled up" 46 20 client_height "$window"
xdotool click 5
e2e_check_becomes "wheel down rolled down" 194 20 client_height "$window"

e2e_focus "$window"
e2e_key alt+F4
e2e_check_ended "Alt+F4 after rolling" 10

# On a scaled desktop the window keeps its size through every roll: the design's sizes scaled
# and rounded to whole device pixels, rolled up and down twice. At 1.5 the window manager once
# took a pixel off each odd side at the first roll, for good.
window_size() {
    xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}
scaled_size() {
    awk -v s="$1" -v w="$2" -v h="$3" 'BEGIN {print int(w * s + 0.5) "x" int(h * s + 0.5)}'
}
for scale in 1.5 2; do
    e2e_start_calculator env QT_SCALE_FACTOR=$scale "$kestrix"
    window=$E2E_WINDOW
    full=$(scaled_size $scale 291 194)
    up=$(scaled_size $scale 291 46)
    e2e_check_becomes "at scale $scale: the size at start" "$full" 5 window_size "$window"
    for round in first second; do
        e2e_key Escape
        e2e_check_becomes "at scale $scale: rolled up, the $round time" "$up" 20 window_size "$window"
        e2e_key Escape
        e2e_check_becomes "at scale $scale: rolled down, the $round time" "$full" 20 \
            window_size "$window"
    done
    e2e_focus "$window"
    e2e_key alt+F4
    e2e_check_ended "Alt+F4 at scale $scale" 10
done

e2e_finish
