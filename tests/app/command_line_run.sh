#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program's answers to --help, --version and a mistyped option: each comes before any
# window system is needed, so the test runs with no display at all.
set -u
kestrix=$1
failed=0
check() {
    if [ "$2" == "$3" ]; then echo "ok: $1"; else echo "FAILED: $1: expected [$2], got [$3]"; failed=1; fi
}
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$kestrix" "$@" >"$tmp/out" 2>"$tmp/err"
    status=$?
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

run --version
check "--version: status" 0 "$status"
check "--version: standard output" "kestrix 1.0.0.4" "$(cat "$tmp/out")"
check "--version: standard error" "" "$(cat "$tmp/err")"

run --help
check "--help: status" 0 "$status"
check "--help: first line" "Usage: kestrix [OPTION]..." "$(head -n 1 "$tmp/out")"
check "--help: standard error" "" "$(cat "$tmp/err")"

run -style fusion --frobnicate
check "unknown option: status" 2 "$status"
check "unknown option: standard output" "" "$(cat "$tmp/out")"
check "unknown option: the problem first" "kestrix: unknown option '--frobnicate'" \
    "$(head -n 1 "$tmp/err")"
check "unknown option: then the usage" "Usage: kestrix [OPTION]..." "$(sed -n 3p "$tmp/err")"

# Started without any display: one line that says what is missing, status 1, no abort.
run
check "no display: status" 1 "$status"
check "no display: standard error" "kestrix: cannot open a display: set DISPLAY or WAYLAND_DISPLAY" \
    "$(cat "$tmp/err")"

# The same when the user chose Qt's X11 platform: Qt would abort without a display.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$kestrix" >"$tmp/out" 2>"$tmp/err"
check "X11 chosen, no display: status" 1 "$?"
check "X11 chosen, no display: standard error" \
    "kestrix: cannot open a display: set DISPLAY or WAYLAND_DISPLAY" "$(cat "$tmp/err")"
# With a display named where no X server listens, Qt says why before the program's line.
env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY=:65000 "$kestrix" >"$tmp/out" 2>"$tmp/err"
check "X11 chosen, no X server there: status" 1 "$?"
check "X11 chosen, no X server there: the last line" \
    "kestrix: cannot open display ':65000': no X server answers there" "$(tail -n 1 "$tmp/err")"
# Not chosen, the same display and no Wayland display: the program's line alone.
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:65000 "$kestrix" >"$tmp/out" 2>"$tmp/err"
check "no X server there: status" 1 "$?"
check "no X server there: standard error" \
    "kestrix: cannot open display ':65000': no X server answers there" "$(cat "$tmp/err")"

# An X server that takes the connection and never answers, as a stopped one: the same end,
# once the start-up's patience (2 s) has run out.
python3 -c '
import socket, time
for number in range(61000, 62000):
    server = socket.socket(socket.AF_UNIX)
    try:
        server.bind("\0/tmp/.X11-unix/X%d" % number)
    except OSError:
        continue
    server.listen(4)
    print(number, flush=True)
    time.sleep(300)
    break
' >"$tmp/silent" &
silent_server=$!
for ((i = 0; i < 500; i++)); do
    [ -s "$tmp/silent" ] && break
    sleep 0.02
done
# Whether or not the user chose Qt's X11 platform.
for platform in "" xcb; do
    what="an X server that does not answer${platform:+, X11 chosen}"
    start=$(date +%s%N)
    env -u WAYLAND_DISPLAY QT_QPA_PLATFORM="$platform" DISPLAY=":$(cat "$tmp/silent")" "$kestrix" \
        >"$tmp/out" 2>"$tmp/err"
    status=$?
    elapsed_ms=$((($(date +%s%N) - start) / 1000000))
    echo "$what: ended after $elapsed_ms ms"
    check "$what: status" 1 "$status"
    check "$what: standard error" \
        "kestrix: cannot open display ':$(cat "$tmp/silent")': no X server answers there" \
        "$(cat "$tmp/err")"
    check "$what: ends within 8 s" yes \
        "$([ "$elapsed_ms" -le 8000 ] && echo yes || echo "no, $elapsed_ms ms")"
done
kill "$silent_server" 2>/dev/null
wait "$silent_server" 2>/dev/null

# Output that cannot be written is a failure, not a silent success.
env -u DISPLAY "$kestrix" --version >/dev/full 2>/dev/null
check "--version to a full device: status" 1 "$?"

exit $failed
