#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up figures, side by side in one run under the same X server and window manager:
#   minimal  a Qt Widgets program showing one empty 291 x 194 window (the floor)
#   kestrix  the calculator as shipped, sound stack included
#   silent   the same calculator built without the sound stack (kestrix_silent)
# For each: milliseconds from exec to the window mapped, RSS and PSS (MB) half a second after,
# and milliseconds from the window mapped to the first sound heard on the sound server's sink
# ("-" when none was), as medians over the repetitions, with the ratios to the floor.
# Usage: startup.sh [BUILD_DIRECTORY] [REPETITIONS]
# The desktop has openbox as its window manager; with E2E_WINDOW_MANAGER=none it has none, which
# leaves out the window manager's own share of putting a window up.
source "$(dirname "$0")/../../tests/e2e/e2e_lib.sh"

build=${1:-$(dirname "$0")/../../build/default}
repetitions=${2:-15}
timer="$build/bench/startup/kestrix_map_timer"
declare -A programs=(
    [minimal]="$build/bench/startup/kestrix_minimal_window"
    [kestrix]="$build/app/kestrix"
    [silent]="$build/bench/startup/kestrix_silent"
)
order=(minimal kestrix silent)

e2e_start_x
# One run of each first, so that every measured start finds the libraries in the page cache.
for name in "${order[@]}"; do
    "$timer" 200 "${programs[$name]}" >/dev/null || e2e_fail "$name did not start"
done
for ((i = 0; i < repetitions; i++)); do
    for name in "${order[@]}"; do
        "$timer" 500 "${programs[$name]}" >>"$E2E_TMP/$name" || e2e_fail "$name did not start"
    done
done

median() {  # column of a results file
    sort -n -k "$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
floor_ms=$(median "$E2E_TMP/minimal" 1)
floor_rss=$(median "$E2E_TMP/minimal" 2)
floor_pss=$(median "$E2E_TMP/minimal" 3)
printf '%-8s %9s %8s %8s %8s %8s %8s %9s   (medians of %d starts)\n' program "map ms" "x floor" "RSS MB" "x floor" "PSS MB" "x floor" "sound ms" "$repetitions"
for name in "${order[@]}"; do
    ms=$(median "$E2E_TMP/$name" 1)
    rss=$(median "$E2E_TMP/$name" 2)
    pss=$(median "$E2E_TMP/$name" 3)
    sound=$(median "$E2E_TMP/$name" 4)
    awk -v n="$name" -v ms="$ms" -v rss="$rss" -v pss="$pss" -v sound="$sound" -v fm="$floor_ms" -v fr="$floor_rss" -v fp="$floor_pss" \
        'BEGIN { printf "%-8s %9.1f %8.2f %8.1f %8.2f %8.1f %8.2f %9s\n", n, ms, ms / fm, rss / 1024, rss / fr, pss / 1024, pss / fp, (sound < 0 ? "-" : sprintf("%.1f", sound)) }'
done
