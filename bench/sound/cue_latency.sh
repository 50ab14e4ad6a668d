#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How soon a cue is heard after the connection to the sound server was closed for being idle,
# against a private PulseAudio server: milliseconds from the request to the server starting to
# play, for each of COUNT cues, and their largest.
# Usage: cue_latency.sh CUE_LATENCY_EXECUTABLE [COUNT]
source "$(dirname "$0")/../../tests/e2e/e2e_lib.sh"

e2e_start_sound
# A desktop's sink plays all the time; the null sink keeps time only while its output is read.
e2e_record_start "$E2E_TMP/sink.raw"
"$1" "${2:-5}" >"$E2E_TMP/delays" || e2e_fail "no cue was heard"
tr '\n' ' ' <"$E2E_TMP/delays"
sort -n "$E2E_TMP/delays" | tail -1 | awk '{ print "ms; largest " $1 " ms" }'
