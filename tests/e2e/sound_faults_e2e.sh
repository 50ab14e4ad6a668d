#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The sound server failing under the program: missing, killed while a cue or the exit cue plays,
# stopped (SIGSTOP, so it never answers) from the start or at the close. Each time the window
# comes up, takes a calculation, keeps its result and closes with status 0, soon enough.
# Usage: sound_faults_e2e.sh KESTRIX_EXECUTABLE
source "$(dirname "$0")/e2e_lib.sh"

kestrix=$1

start() {
    echo "case: $1"
    e2e_start_calculator "$kestrix"
    window=$E2E_WINDOW
}

# Types a calculation and copies its result.
calculate() {  # DESCRIPTION KEYS RESULT
    e2e_type "$2x"
    e2e_check_becomes "$1: $2 gives $3" "$3" 5 e2e_clip_get
}

# Closes the window with Alt+F4, optionally doing something to the sound server right after,
# and checks the exit status and how long the program took to end.
close_within() {  # DESCRIPTION MILLISECONDS [COMMAND...]
    local description=$1 limit=$2 closed ended status
    shift 2
    e2e_focus "$window"
    e2e_key alt+F4
    closed=$(date +%s%N)
    "$@"
    e2e_wait_exit "$E2E_APP_PID" 10 || e2e_fail "$description: still running 10 s after the close"
    ended=$(date +%s%N)
    wait "$E2E_APP_PID"
    status=$?
    local ms=$(((ended - closed) / 1000000))
    echo "$description: exit status $status after $ms ms"
    e2e_check "$description: exit status" 0 "$status"
    e2e_check "$description: ended within $limit ms" yes "$( ((ms <= limit)) && echo yes || echo "no: $ms ms")"
}

exit_cue_limit=$E2E_ENDING_MS

e2e_start_x

# No sound server at all: every cue is silent at once, and nothing is said about it.
e2e_sound_kill
start "no server"
calculate "no server" "12+3=" 15
close_within "no server" "$exit_cue_limit"
e2e_check "no server: nothing written to the terminal" "" "$(cat "$E2E_APP_LOG")"

# The server killed while the square root's half-second cue plays, then while the exit cue plays.
e2e_start_sound
start "killed during a cue"
e2e_type "9q"
# A loaded machine may have played the cues out before this looks; the server dies all the same.
e2e_wait_until 2 e2e_sound_playing || echo "killed during a cue: no stream was seen playing"
e2e_sound_kill
calculate "killed during a cue" "+7=" 10
close_within "killed during a cue" "$exit_cue_limit"

e2e_start_sound
start "killed during the exit cue"
calculate "killed during the exit cue" "2*4=" 8
close_within "killed during the exit cue" "$exit_cue_limit" eval "sleep 0.05; e2e_sound_kill"

# The server stopped before the program starts: start-up, keys and the close go on without it.
e2e_start_sound
e2e_sound_freeze
start "stopped server"
calculate "stopped server" "7-2=" 5
close_within "stopped server" 2000
e2e_sound_thaw

# The server stopped while the program runs, just before the close.
start "stopped at the close"
calculate "stopped at the close" "6/3=" 2
e2e_sound_freeze
close_within "stopped at the close" 2000
e2e_sound_thaw

e2e_finish
