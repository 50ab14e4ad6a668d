#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A long session on a real desktop with a sound server: rounds of typed calculations, pastes,
# keypad rolls and Help/About openings. Every result must be right, the program must end cleanly,
# and its resident memory must not grow between the end of the warm-up and the last round.
# Usage: soak_e2e.sh KESTRIX_EXECUTABLE [ROUNDS]   (about 20 keys a round)
# SOAK_SOUND=0 runs it without the sound server.
source "$(dirname "$0")/e2e_lib.sh"

kestrix=$1
rounds=${2:-100}
# Allowed growth of resident memory after the warm-up, in KiB.
allowed_growth=${SOAK_ALLOWED_GROWTH_KIB:-4096}
# The address sanitizer holds freed blocks back before reusing them, up to its quarantine's size;
# it also keeps the call stack of every distinct allocation site it meets, for its reports, and
# the sound server's client and Qt's event loops reach the same allocations by ever new paths.
# Those stacks grow with the rounds (about 0.1 MiB a round, against 0.03 MiB with none kept),
# so under it the allowance is wider and grows with the rounds too; the optimised build's run,
# with its fixed allowance, is the strict measure of the program's own growth.
quarantine_mb=4
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=$quarantine_mb"
if nm -D "$kestrix" 2>/dev/null | grep -q ' __asan_init'; then
    allowed_growth=$((allowed_growth + 3 * quarantine_mb * 1024 + 128 * rounds))
fi

rss_kib() {
    awk '/^VmRSS:/ {print $2}' "/proc/$E2E_APP_PID/status"
}

# Waits up to 5 s for the clipboard to hold the expected text: the program may still be working
# through keys that xdotool has already sent. Prints what it holds at the end.
clip_becomes() {
    e2e_wait_until 5 e2e_prints "$1" e2e_clip_get
    echo "$E2E_SEEN"
}

client_height() {
    xwininfo -id "$window" | awk '/Height:/ {print $2}'
}

height_is() {
    [ "$(client_height)" == "$1" ]
}

wrong=0
keys=0
pastes=0
rolls=0
openings=0

# One round: a product typed and copied, a pasted number doubled, and every tenth round the
# keypad rolled up and down and the help and About windows opened and closed. Typed fast: the
# calculator takes keys as quickly as they come.
round() {
    local i=$1 got
    e2e_focus "$window"
    xdotool type --delay 12 -- "c${i}*3=x"
    keys=$((keys + ${#i} + 5))
    got=$(clip_becomes "$((i * 3))")
    [ "$got" == "$((i * 3))" ] || { wrong=$((wrong + 1)); echo "round $i: typed ${i}*3= gave [$got]"; }

    e2e_clip_set "$i"
    xdotool type --delay 12 -- "v+7=x"
    keys=$((keys + 5))
    pastes=$((pastes + 1))
    got=$(clip_becomes "$((i + 7))")
    [ "$got" == "$((i + 7))" ] || { wrong=$((wrong + 1)); echo "round $i: pasted $i, +7= gave [$got]"; }

    if ((i % 10 == 0)); then
        e2e_key Escape
        e2e_wait_until 20 height_is 46 || e2e_fail "round $i: Esc did not roll the keypad up"
        e2e_key Escape
        e2e_wait_until 20 height_is 194 || e2e_fail "round $i: Esc did not roll the keypad down"
        rolls=$((rolls + 2))
        keys=$((keys + 2))

        e2e_key F1
        local help about
        help=$(e2e_wait_window "Kestrix Help" 10) || e2e_fail "round $i: F1 showed no help window"
        # The help window's About button.
        xdotool mousemove --window "$help" 579 52 click 1
        about=$(e2e_wait_window "About Ombrel" 10) || e2e_fail "round $i: no About window"
        # "Yes I Agree. [OK]".
        xdotool mousemove --window "$about" 314 426 click 1
        e2e_wait_hidden "About Ombrel" 5 || e2e_fail "round $i: the About window stayed"
        openings=$((openings + 2))
        keys=$((keys + 1))
    fi
}

e2e_start_x
# The desktop's private sound server is up, so every cue goes through a real audio stream;
# without it every cue is silent.
if [ "${SOAK_SOUND:-1}" == 0 ]; then
    e2e_sound_kill
fi
e2e_start_app "$kestrix"
window=$(e2e_wait_window Kestrix 30) || e2e_fail "no window titled Kestrix"

# The first rounds make the help and About windows and fill the caches of fonts and sounds.
warmup=$((rounds / 10 > 20 ? rounds / 10 : 20))
started=$(date +%s)
for ((i = 1; i <= rounds; i++)); do
    round "$i"
    kill -0 "$E2E_APP_PID" 2>/dev/null || break
    if ((i == warmup)); then
        rss_before=$(rss_kib)
    fi
done
rss_after=$(rss_kib)
echo "soak: $rounds rounds in $(($(date +%s) - started)) s: $keys keys, $pastes pastes, $rolls rolls," \
    "$openings help/About openings"
echo "soak: resident memory after round $warmup: ${rss_before:-?} KiB, after round $rounds: ${rss_after:-?} KiB"

e2e_check "every result right" 0 "$wrong"
growth=$((${rss_after:-0} - ${rss_before:-0}))
if ((growth <= allowed_growth)); then
    e2e_check "resident memory grows by at most $allowed_growth KiB" ok ok
else
    e2e_check "resident memory grows by at most $allowed_growth KiB" ok "${growth} KiB"
fi

e2e_focus "$window"
e2e_key alt+F4
e2e_check_ended "Alt+F4 after the soak" 10

e2e_finish
