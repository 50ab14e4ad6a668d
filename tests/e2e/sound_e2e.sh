#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What is heard, recorded from the private sound server's sink: the start cue, one cue for each
# key typed at a person's pace, and the exit cue to its last sample; and how soon the program
# ends after the close.
# Usage: sound_e2e.sh KESTRIX_EXECUTABLE
source "$(dirname "$0")/e2e_lib.sh"

kestrix=$1
recording="$E2E_TMP/heard.raw"

e2e_start_x
e2e_record_start "$recording"
e2e_start_calculator "$kestrix"
window=$E2E_WINDOW
# The start cue, about a second long, is heard to its end before the first key.
e2e_wait_heard "$recording" "$(e2e_cue_onsets RSTART)" 10 || e2e_fail "the start cue was not heard"

# Keys with short cues (digits click, operators tick, backspace ("b") pops), one every 300 ms: each
# cue ends before the next key, so each is heard as a sound of its own.
keys=(1 2 plus 3 4 minus 5 b 6 7 8 9 plus 1 2)
cues=(RCLICK RCLICK RTICK RCLICK RCLICK RTICK RCLICK RPOP RCLICK RCLICK RCLICK RCLICK RTICK RCLICK RCLICK)
expected=$(e2e_cue_onsets RSTART)
for cue in "${cues[@]}" RPOP; do
    e2e_cue_onsets "$cue" >/dev/null
done
for ((k = 0; k < ${#keys[@]}; k++)); do
    xdotool key "${keys[k]}"
    expected=$((expected + $(e2e_cue_onsets "${cues[k]}")))
    sleep 0.3
done
e2e_type "x"
copied() { e2e_clip_get | tr -d ' '; }
e2e_check_becomes "the keys reached the calculator (the last entry is shown)" "12" 5 copied
# (The copy key's own cue is one more.)
expected=$((expected + $(e2e_cue_onsets RTICK)))
# Its cue is heard out before the close, or the exit cue could follow too closely to be told
# apart from it.
e2e_wait_heard "$recording" "$expected" 5 || echo "the copy's cue was not heard out within 5 s"
expected=$((expected + $(e2e_cue_onsets RPOP)))
e2e_key alt+F4
closed=$(date +%s%N)
e2e_wait_exit "$E2E_APP_PID" 5 || e2e_fail "still running 5 s after the close"
ended=$(date +%s%N)
wait "$E2E_APP_PID"
e2e_check "exit status" 0 $?
exit_ms=$(((ended - closed) / 1000000))
echo "exit took $exit_ms ms"
e2e_check "exit within the exit cue's length and half a second" yes \
    "$( ((exit_ms <= E2E_ENDING_MS)) && echo yes || echo "no: $exit_ms ms")"
# The exit cue is recorded to its end before the recording stops.
e2e_wait_heard "$recording" "$expected" 5
e2e_record_stop

heard=$(e2e_sound_onsets "$recording")
echo "typed ${#keys[@]} keys and copied; heard $heard sounds"
e2e_check "sounds heard: start cue, one per key, exit cue" "$expected" "$heard"

# The exit cue is the last sound heard, and it is heard for its whole length.
sox "$(dirname "$0")/../../resources/sounds/RPOP.wav" -t raw -e signed -b 16 -c 1 -r 44100 "$E2E_TMP/pop.raw"
read -r pop_start pop_end < <(e2e_sound_bursts "$E2E_TMP/pop.raw" | tail -1)
read -r last_start last_end < <(e2e_sound_bursts "$recording" | tail -1)
pop_ms=$((pop_end - pop_start))
last_ms=$((last_end - last_start))
echo "exit cue heard for $last_ms ms of $pop_ms ms"
# Each end of a sound is found to a 5 ms window, in the recording as in the file, so the two
# lengths may differ by two windows; a cue cut short by the program's ending loses far more.
e2e_check "the exit cue is heard to its end" yes "$( ((last_ms >= pop_ms - 10)) && echo yes || echo "no: $last_ms of $pop_ms ms")"

e2e_finish
