#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Pasting from clipboard owners as real desktops have them, and as a hostile one may be: one that
# never answers, one that dies half-way through a long text, one with nothing that is text, one
# with only Latin-1, one that answers in a property it never wrote or in another one, one that
# answers with a picture, one that floods the reader with events, one that changes the type of its
# pieces, one that drips its text slower or just faster than a paste waits, texts of megabytes sent
# in pieces, another display's clipboard, and displays named in other forms (IPv6, unix:N). A paste
# gives up within about a second, costs no more memory than the longest text it takes, a failed
# paste changes nothing and says so, paste keys pressed during a paste do not each wait as long
# again, a signal ends the program during a paste as at any other time, and the calculator then
# goes on and exits cleanly.
# Usage: clipboard_faults_e2e.sh KESTRIX_EXECUTABLE CLIPBOARD_OWNER_EXECUTABLE
source "$(dirname "$0")/e2e_lib.sh"

kestrix=$1
owner=$2

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# The calculator's resident memory in kB.
rss_kb() {
    awk '/^VmRSS:/ {print $2}' "/proc/$1/status"
}

# What a paste may leave resident beyond what the calculator held before it, in kB: the longest
# text a paste takes, a few times over as it passes through the layers, and the allocator's slack
# (the sanitizer's quarantine included).
PASTE_RSS_ALLOWANCE_KB=$((64 * 1024))

# Checks that the calculator's memory came back near where it was before the paste.
check_memory_kept() {
    local what=$1 before=$2 after
    after=$(rss_kb "$E2E_APP_PID")
    echo "$what: resident memory ${before} kB before, ${after} kB after"
    e2e_check "$what: memory within $((PASTE_RSS_ALLOWANCE_KB / 1024)) MB of before" yes \
        "$([ $((after - before)) -le "$PASTE_RSS_ALLOWANCE_KB" ] && echo yes ||
            echo "no, $(((after - before) / 1024)) MB more")"
}

# How long a paste waits on the clipboard's owner in all, and what a test allows beyond it: the
# error box, the window manager and a loaded machine under the sanitizer. A long text earns a
# second more for each mebibyte that has come, so a paste that fails on size alone may take up
# to three.
PASTE_PATIENCE_MS=1000
PASTE_LIMIT_MS=$((PASTE_PATIENCE_MS + 3000))
LONG_PASTE_LIMIT_MS=$((PASTE_PATIENCE_MS + 2000 + 3000))
# How long the window may go without handling what comes to it: one paste's wait, and a loaded
# machine under the sanitizer.
FREEZE_LIMIT_MS=$((PASTE_PATIENCE_MS + 1000))

# Starts the test owner with the arguments given and waits until it holds the clipboard.
start_owner() {
    "$owner" "$@" >"$E2E_TMP/owner.out" 2>"$E2E_TMP/owner.err" &
    OWNER_PID=$!
    E2E_PIDS+=("$OWNER_PID")
    e2e_wait_until 30 grep -q ready "$E2E_TMP/owner.out" 2>/dev/null && return 0
    e2e_fail "the clipboard owner ($*) did not start: $(cat "$E2E_TMP/owner.err")"
}

# The clipboard's text; an owner that never answers must not hang the test as well.
clip_get() {
    timeout 5 xclip -selection clipboard -o 2>/dev/null
}

# The display's text, copied out with the copy key; what the clipboard holds once it is the
# text expected, or after 5 s. Until the copy arrives a test owner may still hold the clipboard,
# one that never answers too, so each look is short.
display_text() {  # EXPECTED
    e2e_focus "$window"
    e2e_type x
    e2e_wait_until 5 e2e_prints "$1" clip_glance
    echo "$E2E_SEEN"
}

clip_glance() {
    timeout 0.5 xclip -selection clipboard -o 2>/dev/null
}

# Pastes and expects the error box for the clipboard within LIMIT_MS of the key. (Its text is
# not readable from outside on X; the window tests check it.)
paste_expecting_error() {
    local what=$1 limit_ms=$2 start box elapsed
    e2e_focus "$window"
    start=$(now_ms)
    e2e_type v
    if box=$(e2e_wait_window kestrix 15); then
        elapsed=$(($(now_ms) - start))
        echo "$what: the error box was up ${elapsed} ms after the key"
        e2e_check "$what: gives up within ${limit_ms} ms" "yes" \
            "$([ "$elapsed" -le "$limit_ms" ] && echo yes || echo "no, ${elapsed} ms")"
        e2e_check "$what: the error box's caption" "kestrix" "$(xdotool getwindowname "$box")"
        e2e_focus "$box"
        e2e_key Return
        e2e_wait_hidden kestrix
    else
        e2e_check "$what: an error box" "kestrix" "(no error box within 15 s)"
    fi
    e2e_check "$what: the display keeps its text" "123" "$(display_text "123")"
}

e2e_start_x
e2e_start_calculator "$kestrix"
window=$E2E_WINDOW
# The first error box of a run takes longest to make; this one is not timed.
e2e_type "1/0="
e2e_wait_window kestrix 15 >/dev/null || e2e_fail "no error box for 1/0"
e2e_key Return
e2e_wait_hidden kestrix
e2e_focus "$window"
# 456 in the memory, 123 on the display: what every failed paste must leave as it was.
e2e_type "c456s123"
e2e_check "typed" "123" "$(display_text "123")"

start_owner silent
paste_expecting_error "an owner that never answers" "$PASTE_LIMIT_MS"

head -c 1000000 /dev/zero | tr '\0' '5' >"$E2E_TMP/long.txt"
start_owner die "$E2E_TMP/long.txt"
paste_expecting_error "an owner that dies during a long text" "$PASTE_LIMIT_MS"

# Answers that bring no text: a property named but never written, the text put in a property
# the reader did not ask for, and a picture where text was asked for.
start_owner unwritten
paste_expecting_error "an owner that never writes the property it names" "$PASTE_LIMIT_MS"
printf '99' >"$E2E_TMP/99.txt"
start_owner foreign "$E2E_TMP/99.txt"
paste_expecting_error "an owner that answers in another property" "$PASTE_LIMIT_MS"
printf '\x89PNG\r\n\x1a\n42' >"$E2E_TMP/picture.png"
start_owner image "$E2E_TMP/picture.png"
paste_expecting_error "an owner that answers with a picture" "$PASTE_LIMIT_MS"

# A flood of events to the reader's window for ten seconds: the paste still gives up after its
# limit, and what came in is not kept.
before=$(rss_kb "$E2E_APP_PID")
start_owner flood
paste_expecting_error "an owner that floods the reader with events" "$PASTE_LIMIT_MS"
check_memory_kept "a flood of events" "$before"

# Texts beyond the longest a paste takes (2 MiB): one that says how long it is, and one of
# 200 MiB that does not. Both fail at once, and neither fills the memory.
head -c 3000000 /dev/zero | tr '\0' '8' >"$E2E_TMP/3mb.txt"
start_owner serve "$E2E_TMP/3mb.txt"
paste_expecting_error "a 3 MB text" "$PASTE_LIMIT_MS"
before=$(rss_kb "$E2E_APP_PID")
start_owner stream $((200 * 1024 * 1024))
paste_expecting_error "a 200 MiB text in pieces, its length not told" "$LONG_PASTE_LIMIT_MS"
check_memory_kept "a 200 MiB text in pieces" "$before"

# A text whose pieces change type on the way (UTF-8 first, then Latin-1) is neither: read by the
# last piece's type it would show "dÃ©jÃ 42".
printf 'd\xc3\xa9j\xc3\xa0 42' >"$E2E_TMP/utf8.txt"
start_owner retype "$E2E_TMP/utf8.txt"
paste_expecting_error "an owner that changes the type of its pieces" "$PASTE_LIMIT_MS"

# A valid text dripped slower than a paste waits (30 pieces, a tenth of a second apart): the paste
# gives up at its limit, however steadily the pieces come.
printf '%s' 123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890 >"$E2E_TMP/slow.txt"
start_owner drip "$E2E_TMP/slow.txt" 100
paste_expecting_error "an owner that drips its text over 3 s" "$PASTE_LIMIT_MS"

# Nothing that is text: the paste finds nothing, at once, and says nothing.
start_owner refuse
e2e_focus "$window"
e2e_type v
if box=$(e2e_wait_window kestrix 1); then
    e2e_check "an owner with no text: no error box" "none" "$(xdotool getwindowname "$box")"
    e2e_key Return
fi
e2e_check "an owner with no text: the display keeps its text" "123" "$(display_text "123")"

# An owner that offers only Latin-1 text is read in that form.
printf 'd\xe9j\xe0 42' >"$E2E_TMP/latin1.txt"
start_owner serve-latin1 "$E2E_TMP/latin1.txt"
e2e_focus "$window"
e2e_type v
e2e_check "a Latin-1 text arrives" "déjà 42" "$(display_text "déjà 42")"

# The longest text a paste takes, in pieces: it arrives whole, a character beyond Latin-1
# becomes "?", and the text ends at its first NUL.
longest=$((2 * 1024 * 1024))
{
    printf '12'
    head -c $((longest - 10)) /dev/zero | tr '\0' '9'
    printf '\xe2\x82\xac\0tail'
} >"$E2E_TMP/large.txt"
expected=$({
    printf '12'
    head -c $((longest - 10)) /dev/zero | tr '\0' '9'
    printf '?'
} | sha256sum)
before=$(rss_kb "$E2E_APP_PID")
start_owner serve "$E2E_TMP/large.txt"
e2e_focus "$window"
start=$(now_ms)
# The copy key after the paste takes the clipboard over, which ends the owner.
e2e_type vx
e2e_wait_exit "$OWNER_PID" 60 || e2e_fail "the 2 MiB paste and copy did not end within 60 s"
echo "a 2 MiB paste and its copy were done $(($(now_ms) - start)) ms after the paste key"
copied=$(timeout 60 xclip -selection clipboard -o | sha256sum)
e2e_check "the longest text a paste takes arrives whole" "$expected" "$copied"
check_memory_kept "the longest text a paste takes" "$before"

# The same text with its 32 pieces 40 ms apart: longer than a short text may take, but each
# megabyte that has come earns the paste another second, so a steady owner on a busy machine
# still gets its longest text through.
start_owner serve "$E2E_TMP/large.txt" 40
e2e_focus "$window"
e2e_type vx
e2e_wait_exit "$OWNER_PID" 60 || e2e_fail "the paced 2 MiB paste and copy did not end within 60 s"
copied=$(timeout 60 xclip -selection clipboard -o | sha256sum)
e2e_check "the longest text, paced over 1.3 s, arrives whole" "$expected" "$copied"

# Five paste keys pressed while an owner drips a text just within the limit (3 pieces, 0.2 s apart):
# the keys that came during the first paste get its answer, without asking the owner again, so
# the window is held about as long as one paste holds it. How long it is held is what a desktop
# sees, asking the window whether it answers every 10 ms; the copy key after the pastes takes the
# clipboard over, which ends the owner.
printf '24681357' >"$E2E_TMP/drip.txt"
e2e_focus "$window"
"$owner" ping "$window" >"$E2E_TMP/ping.out" 2>"$E2E_TMP/ping.err" &
ping_pid=$!
E2E_PIDS+=("$ping_pid")
e2e_wait_until 10 grep -q ready "$E2E_TMP/ping.out" ||
    e2e_fail "the window does not answer pings: $(cat "$E2E_TMP/ping.err")"
start_owner drip "$E2E_TMP/drip.txt" 200
e2e_type vvvvvx
e2e_wait_exit "$OWNER_PID" 30 || e2e_fail "the five pastes and the copy did not end within 30 s"
kill -TERM "$ping_pid"
wait "$ping_pid"
read -r _ held _ < <(grep longest "$E2E_TMP/ping.out")
echo "five queued pastes from a dripping owner: the window answered nothing for ${held} ms at most"
e2e_check "five queued pastes: the owner is asked once" 1 "$(grep -c asked "$E2E_TMP/owner.out")"
e2e_check "five queued pastes: the window never waits past ${FREEZE_LIMIT_MS} ms" yes \
    "$([ "$held" -le "$FREEZE_LIMIT_MS" ] && echo yes || echo "no, ${held} ms")"
e2e_check "five queued pastes: the text arrives" "24681357" "$(display_text 24681357)"

# And the calculator goes on as usual, with its memory.
e2e_focus "$window"
e2e_type "c2+3="
e2e_check "calculating after the faults" "5" "$(display_text "5")"
e2e_type "r"
e2e_check "the memory kept its value" "456" "$(display_text "456")"

e2e_focus "$window"
e2e_key alt+F4
e2e_check_ended "Alt+F4 after the clipboard faults" 10

# A signal to end during a paste that would take 3 s ends the program as promptly as at any other
# time, with the status of an ordinary end.
e2e_start_calculator "$kestrix"
window=$E2E_WINDOW
start_owner drip "$E2E_TMP/slow.txt" 100
e2e_type v
e2e_wait_until 10 grep -q asked "$E2E_TMP/owner.out" || e2e_fail "the paste did not ask the owner"
kill -TERM "$E2E_APP_PID"
e2e_check_ended "SIGTERM during a slow paste" 10
e2e_check_prompt "SIGTERM during a slow paste"

# The clipboard read is the one of the display the calculator is on, whatever named it. A second
# X server, A, holds another text; the calculator is on B, named by -display.
e2e_new_display 640x480x24
display_a=$E2E_NEW_DISPLAY
DISPLAY=$display_a e2e_clip_set "99"
e2e_clip_set "42"
for setting in "DISPLAY=$display_a" "no DISPLAY"; do
    if [ "$setting" == "no DISPLAY" ]; then
        # As on GNOME, whose platform theme opens the display through GTK, which reads DISPLAY
        # alone and ends the process when that names none. GTK's connection is never closed, and
        # the leak check would report it at every exit: it is off for this one process.
        e2e_start_calculator env -u DISPLAY XDG_CURRENT_DESKTOP=GNOME \
            ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$kestrix" -display "$DISPLAY"
    else
        e2e_start_calculator env "$setting" "$kestrix" -display "$DISPLAY"
    fi
    window=$E2E_WINDOW
    e2e_type v
    e2e_check "with $setting and -display B: the paste reads B's clipboard" "42" "$(display_text "42")"
    e2e_focus "$window"
    e2e_key alt+F4
    e2e_check_ended "Alt+F4 with $setting and -display B" 10
    # The copy made the calculator the owner, which ended with it.
    e2e_clip_set "42"
done

# Starts the calculator with the command given, pastes "73" from the clipboard into it and ends it.
paste_with() {  # WHAT COMMAND...
    local what=$1
    shift
    e2e_clip_set "73"
    e2e_start_calculator "$@"
    window=$E2E_WINDOW
    # The clipboard keeps its text when the paste fails: the sum tells.
    e2e_type "c1v+1="
    e2e_check "$what: the paste reads the clipboard" "74" "$(display_text "74")"
    # No window manager here to take Alt+F4.
    kill -TERM "$E2E_APP_PID"
    e2e_check_ended "SIGTERM $what" 10
}

# The display named in other forms than ":N": over TCP to the IPv6 loopback, and as "unix:N". The
# paste opens the display by the very name the calculator was given. A server of its own, which
# listens on TCP, without a window manager.
fifo="$E2E_TMP/tcp-display"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 640x480x24 -listen tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
E2E_PIDS+=($!)
read -r -t 20 number <"$fifo" || e2e_skip "Xvfb did not start"
desktop=$DISPLAY
export DISPLAY=":$number"
paste_with "with DISPLAY=unix:$number" env DISPLAY="unix:$number" "$kestrix"
if DISPLAY="[::1]:$number" xprop -root >/dev/null 2>&1; then
    paste_with "with DISPLAY=[::1]:$number" env DISPLAY="[::1]:$number" "$kestrix"
else
    echo "no IPv6 loopback here: a display named [::1]:$number is not tried"
fi

# A sandbox that shows the server's socket under another display number, in a network namespace
# of its own (no abstract sockets) with its own /tmp/.X11-unix: the server's own name for its
# socket leads nowhere there. Needs namespaces, for root or through a user namespace.
other=$((number + 50))
cat >"$E2E_TMP/sandbox.sh" <<'EOF_SANDBOX'
set -e
socket=$1 other=$2 hold=$3
shift 3
touch "$hold"
mount --bind "$socket" "$hold"
mount -t tmpfs sandbox /tmp/.X11-unix
touch "/tmp/.X11-unix/X$other"
mount --bind "$hold" "/tmp/.X11-unix/X$other"
export DISPLAY="unix:$other"
exec "$@"
EOF_SANDBOX
sandbox=()
for namespaces in "--mount --net" "--user --map-root-user --mount --net"; do
    # shellcheck disable=SC2086 # the options are words
    if unshare $namespaces bash "$E2E_TMP/sandbox.sh" "/tmp/.X11-unix/X$number" "$other" \
        "$E2E_TMP/socket-held" true 2>/dev/null; then
        read -r -a sandbox <<<"unshare $namespaces"
        break
    fi
done
if [ ${#sandbox[@]} -gt 0 ]; then
    paste_with "in a sandbox that names the display unix:$other" "${sandbox[@]}" bash \
        "$E2E_TMP/sandbox.sh" "/tmp/.X11-unix/X$number" "$other" "$E2E_TMP/socket-held" "$kestrix"
else
    echo "no namespaces here: the sandbox with another display number is not tried"
fi
export DISPLAY=$desktop

e2e_finish
