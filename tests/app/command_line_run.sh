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

# Output that cannot be written is a failure, not a silent success.
env -u DISPLAY "$kestrix" --version >/dev/full 2>/dev/null
check "--version to a full device: status" 1 "$?"

exit $failed
