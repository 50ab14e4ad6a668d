#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Closes the calculator early, again and again, each time on a desktop of its own just started:
# Alt+F4 (or the window manager's close request, with CLOSE=request) at a random moment 0.2 to
# 2 s after the window appears. Every run must end with status 0 once its exit cue has been
# heard, and without a sanitizer report. Run by hand, not by CTest (it takes minutes); for the
# sanitizer build, with the environment of its test preset.
# Usage: early_close_stress.sh KESTRIX_EXECUTABLE [RUNS]
set -u
kestrix=$(realpath "$1")
runs=${2:-50}
here=$(dirname "$0")

one_run() {
    source "$here/e2e_lib.sh"
    local recording="$E2E_TMP/heard.raw" pause expected pop_start pop_end last_start last_end
    e2e_start_x
    e2e_record_start "$recording"
    e2e_start_calculator "$kestrix"
    # From 200 to 2000 ms after the window appeared.
    pause=$((200 + RANDOM % 1801))
    sleep "$((pause / 1000)).$(printf '%03d' $((pause % 1000)))"
    echo "closing $pause ms after the window appeared"
    if [ "${CLOSE:-key}" == request ]; then
        e2e_close "$E2E_WINDOW"
    else
        e2e_key alt+F4
    fi
    e2e_check_ended "closed after $pause ms" 10
    # The start cue may have been cut short by the close, or not have begun; the exit cue is the
    # last sound heard, to its end.
    expected=$(e2e_cue_onsets RPOP)
    e2e_check "the exit cue was heard" yes \
        "$(e2e_wait_heard "$recording" "$expected" 5 && echo yes || echo no)"
    e2e_record_stop
    sox "$here/../../resources/sounds/RPOP.wav" -t raw -e signed -b 16 -c 1 -r 44100 \
        "$E2E_TMP/pop.raw"
    read -r pop_start pop_end < <(e2e_sound_bursts "$E2E_TMP/pop.raw" | tail -1)
    read -r last_start last_end < <(e2e_sound_bursts "$recording" | tail -1)
    e2e_check "the exit cue is heard to its end" yes \
        "$( ((last_end - last_start >= pop_end - pop_start - 10)) && echo yes || echo no)"
    e2e_finish
}

failed=0
for ((run = 1; run <= runs; run++)); do
    if output=$( (one_run) 2>&1); then
        echo "run $run: ok ($(grep -o 'closing [0-9]* ms' <<<"$output"))"
    else
        failed=$((failed + 1))
        echo "run $run: FAILED"
        echo "$output"
    fi
done
echo "$((runs - failed)) of $runs runs ended as they should"
[ "$failed" -eq 0 ]
