#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How the program ends, on a real desktop: the close box, the signals a terminal or a logout
# sends (also while the error box holds its own loop, and those it was started to ignore), its
# window destroyed by another program, and the X server going away. Each run must
# end with the expected status and no sanitizer report, after the exit cue at the latest (at once
# without a display); the time each took is printed.
# Usage: lifecycle_e2e.sh KESTRIX_EXECUTABLE
source "$(dirname "$0")/e2e_lib.sh"

kestrix=$1

# As a terminal or a desktop starts it, with every signal at its default action: a script's
# background job would have SIGINT ignored, which the program keeps.
start_calculator() {
    e2e_start_calculator env --default-signal "$kestrix"
    window=$E2E_WINDOW
}

# Milliseconds of processor time the process has used so far.
cpu_ms() {
    awk -v tick="$(getconf CLK_TCK)" '{print int(($14 + $15) * 1000 / tick)}' "/proc/$1/stat"
}

e2e_start_x

# The close box sits at the right end of openbox's title bar, just above the client area.
start_calculator
e2e_type "12+3"
read -r x y width < <(xwininfo -id "$window" |
    awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} /Width:/ {w=$2} END {print x, y, w}')
xdotool mousemove $((x + width - 9)) $((y - 10)) click 1
e2e_check_ended "the close box" 3
e2e_check_prompt "the close box"

# The signals that end a program from outside: each goes through the same shutdown.
for signal in TERM INT HUP; do
    start_calculator
    e2e_type "7*6"
    kill -s "$signal" "$E2E_APP_PID"
    e2e_check_ended "SIG$signal" 3
    e2e_check_prompt "SIG$signal"
done

# A session's end sends SIGTERM and SIGHUP together: one request, ended as the first alone.
for pair in "TERM HUP" "HUP TERM"; do
    start_calculator
    e2e_type "7*6"
    read -r first second <<<"$pair"
    kill -s "$first" "$E2E_APP_PID"
    kill -s "$second" "$E2E_APP_PID"
    e2e_check_ended "SIG$first and SIG$second together" 3
    e2e_check_prompt "SIG$first and SIG$second together"
done

# Signals the program was started with ignored stay ignored: nohup leaves SIGHUP so, and a shell's
# `trap ''` any it names. Two of them are sent, since a second one while the first ends the program
# would end it at once by that signal; then the session's SIGTERM and SIGHUP, or a SIGTERM alone,
# still end it as usual.
for run in "nohup:HUP HUP:TERM HUP" "trap:INT INT HUP HUP:TERM"; do
    IFS=: read -r how ignored ending <<<"$run"
    if [ "$how" == nohup ]; then
        e2e_start_calculator nohup "$kestrix"
    else
        e2e_start_calculator bash -c "trap '' INT HUP; exec \"\$0\"" "$kestrix"
    fi
    window=$E2E_WINDOW
    for signal in $ignored; do
        kill -s "$signal" "$E2E_APP_PID"
    done
    # Still there, and still taking keys, once it has had the time to take the signals in.
    e2e_focus "$window"
    e2e_type "7*6="
    e2e_type x
    e2e_check_becomes "under $how, after SIG${ignored// / and SIG}: still calculating" 42 5 e2e_clip_get
    for signal in $ending; do
        kill -s "$signal" "$E2E_APP_PID"
    done
    e2e_check_ended "under $how, SIG${ending// / and SIG}" 3
    e2e_check_prompt "under $how, SIG${ending// / and SIG}"
done

# Another program destroys the main window (as xdotool windowclose does): with nothing left on
# screen, the program ends as if closed.
start_calculator
e2e_type "7*6"
xdotool windowclose "$window"
e2e_check_ended "the main window destroyed by another program" 3
e2e_check_prompt "the main window destroyed by another program"

# A second SIGTERM or SIGINT during the ending ends the program at once, by that signal. A
# stopped PulseAudio daemon holds the exit cue for its whole allowance, which leaves time to send
# it; PipeWire's service, stopped, lets the program end before the test can see the window go.
if [ "${E2E_SOUND:-pulseaudio}" == pulseaudio ]; then
    for signal in TERM INT; do
        start_calculator
        e2e_sound_freeze
        kill -s TERM "$E2E_APP_PID"
        e2e_wait_hidden Kestrix 5 || e2e_fail "the window stayed up after SIGTERM"
        kill -s "$signal" "$E2E_APP_PID"
        e2e_check_ended "SIGTERM, then SIG$signal during the exit cue" 3 $((128 + $(kill -l "$signal")))
        e2e_sound_thaw
    done
fi

# A logout while a modal loop runs: the error box must not hold the end up.
start_calculator
e2e_type "1/0="
e2e_wait_window kestrix 5 >/dev/null || e2e_fail "no error box"
kill -s TERM "$E2E_APP_PID"
e2e_check_ended "SIGTERM with the error box open" 3
e2e_check_prompt "SIGTERM with the error box open"

# The X server goes away under the program: it must end at once, neither spinning nor crashing.
# Without a display it cannot go on; its status says it ended for that reason.
start_calculator
e2e_type "5"
cpu_before=$(cpu_ms "$E2E_APP_PID")
kill "${E2E_PIDS[0]}"
if e2e_wait_exit "$E2E_APP_PID" 3; then
    e2e_check_ended "the X server gone" 1 1
else
    spent=$(($(cpu_ms "$E2E_APP_PID") - cpu_before))
    echo "the X server gone: still running after 3 s, ${spent} ms of processor time used meanwhile"
    e2e_check_ended "the X server gone" 0 1
fi

e2e_finish
