# SPDX-License-Identifier: MIT
# Helpers for the end-to-end scripts: a private desktop as people have one (an X server with a
# real window manager, a session bus, the accessibility bus and a sound server), the program
# under test, typing, the clipboard and screenshots. Source it, call e2e_start_x, and everything
# it started is stopped when the script exits.
#
#   e2e_start_x                      the session and accessibility buses, Xvfb on a free display
#                                    and openbox on it, and the sound server; exports DISPLAY
#                                    (E2E_WINDOW_MANAGER=none leaves the desktop without one).
#                                    The keyboard has been used once, as on a desktop someone
#                                    logged in to (see e2e_first_key)
#   e2e_wm_sync                      returns once the window manager has handled everything sent
#                                    to it before
#   e2e_start_buses                  the session bus and the accessibility bus alone (done by
#                                    e2e_start_x); exports DBUS_SESSION_BUS_ADDRESS
#   e2e_wait_until SECONDS CMD...    runs the command until it succeeds, for at most the time
#                                    (a fraction is fine); every wait goes through it
#   e2e_check_becomes DESCRIPTION EXPECTED SECONDS CMD...
#                                    waits until the command prints EXPECTED, then checks it
#   e2e_skip REASON                  ends the test as skipped (status 77), or failed under CI
#   e2e_start_app CMD...             starts the program; E2E_APP_PID holds its process id,
#                                    E2E_APP_LOG the file its standard output and error go to
#   e2e_wait_window NAME [SECONDS]   prints the id of the visible window titled exactly NAME
#   e2e_wait_hidden NAME [SECONDS]   succeeds once no visible window is titled exactly NAME
#   e2e_app_windows                  how many visible windows the program under test has
#   e2e_start_calculator CMD...      starts the program, waits for its window and focuses it;
#                                    E2E_WINDOW holds the window's id
#   e2e_focus WINDOW                 gives the window the keyboard focus
#   e2e_type TEXT / e2e_key KEYS     types to the focused window, as a person would
#   e2e_close WINDOW                 asks the window manager to close the window, as the title
#                                    bar's close box does (_NET_CLOSE_WINDOW)
#   e2e_clip_get / e2e_clip_set [TEXT]  the desktop clipboard's text (set from stdin without TEXT)
#   e2e_screenshot WINDOW FILE       captures the window as PNG once it shows more than one
#                                    colour; fails when it cannot
#   e2e_wait_exit PID SECONDS        succeeds when the process ends within the time
#   e2e_check_ended WHAT SECONDS [STATUS]  the program ends within the time with the exit status
#                                    (0 unless given) and no sanitizer report; prints the time
#   e2e_check_prompt WHAT            after e2e_check_ended: it ended within the exit cue's limit
#   e2e_check_log WHAT               the program's output holds no sanitizer report
#   e2e_check DESCRIPTION EXPECTED ACTUAL  one comparison, counted and reported
#   e2e_finish                       prints the tally and returns non-zero on a failure
#
# Sound: e2e_start_x also starts a private sound server with a null sink, reached through
# PULSE_SERVER, so every program under test has a real one: a PulseAudio daemon, or with
# E2E_SOUND=pipewire PipeWire with its PulseAudio service (and WirePlumber), as GNOME has it.
#   e2e_start_sound                  starts it (done by e2e_start_x; again after a kill);
#                                    E2E_SOUND_PID holds the id of the process clients talk to
#   e2e_sound_kill / e2e_sound_freeze / e2e_sound_thaw   kills it, stops it (SIGSTOP), resumes it
#   e2e_sound_playing                succeeds while a stream plays into the sink
#   e2e_record_start FILE / e2e_record_stop   records what the sink plays (44100 Hz mono s16le)
#   e2e_sound_onsets FILE            how many sounds begin in a recording
#   e2e_sound_bursts FILE            each sound in a recording as "<start ms> <end ms>"
#   e2e_cue_onsets NAME              how many sounds begin in an embedded cue played alone
#   e2e_wait_heard FILE ONSETS SECONDS   waits until the recording holds that many sound onsets
#                                    followed by a tenth of a second of quiet

set -u

# The desktop's programs run in a UTF-8 locale, as a desktop session's do, whatever the caller's
# (a C locale, or one whose decimal separator is not the point the scripts type). A script that
# wants another locale gives the program its own LC_ALL.
export LC_ALL=C.UTF-8
unset LANGUAGE

E2E_PIDS=()
E2E_PASSED=0
E2E_FAILED=0
E2E_TMP=$(mktemp -d)
E2E_APP_PID=""
E2E_APP_LOG=""
E2E_APP_RUNS=0
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

e2e_cleanup() {
    local i
    # A stopped sound server would never end on the signal below.
    [ -n "${E2E_SOUND_PID:-}" ] && kill -CONT "$E2E_SOUND_PID" 2>/dev/null
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        kill "${E2E_PIDS[i]}" 2>/dev/null
    done
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        wait "${E2E_PIDS[i]}" 2>/dev/null
    done
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

e2e_fail() {
    echo "e2e: $*" >&2
    exit 1
}

# A machine without an X server or a sound server cannot run the test, which is no fault of the
# program: CTest shows it as skipped, with the reason. CI must run everything, so there it fails.
E2E_SKIP_STATUS=77
e2e_skip() {
    if [ "${CI:-}" == "true" ]; then
        e2e_fail "$* (CI must run this test)"
    fi
    echo "e2e: skipped: $*" >&2
    exit "$E2E_SKIP_STATUS"
}

# Skips the test unless every program named is installed.
e2e_need() {
    local program
    for program in "$@"; do
        command -v "$program" >/dev/null 2>&1 || e2e_skip "$program is not installed"
    done
}

# How often a wait looks again, in seconds.
E2E_POLL=0.02

e2e_wait_until() {
    local seconds=$1 whole fraction deadline
    shift
    whole=${seconds%%.*}
    fraction=${seconds#"$whole"}
    fraction=${fraction#.}000000
    deadline=$((${EPOCHREALTIME//[!0-9]/} + ${whole:-0} * 1000000 + 10#${fraction:0:6}))
    while true; do
        "$@" && return 0
        ((${EPOCHREALTIME//[!0-9]/} < deadline)) || return 1
        sleep "$E2E_POLL"
    done
}

# What the command printed the last time e2e_check_becomes ran it.
E2E_SEEN=""
e2e_prints() {
    local expected=$1
    shift
    E2E_SEEN=$("$@")
    [ "$E2E_SEEN" == "$expected" ]
}

e2e_check_becomes() {
    local description=$1 expected=$2 seconds=$3
    shift 3
    e2e_wait_until "$seconds" e2e_prints "$expected" "$@"
    e2e_check "$description" "$expected" "$E2E_SEEN"
}

# A session bus, and the accessibility bus that every GNOME and KDE session runs beside it (Qt
# asks it whether a screen reader is on). Started once; both end with the script.
E2E_BUS_PID=""
e2e_start_buses() {
    [ -n "$E2E_BUS_PID" ] && return 0
    local launcher=/usr/libexec/at-spi-bus-launcher fifo="$E2E_TMP/bus"
    e2e_need dbus-daemon dbus-send
    [ -x "$launcher" ] || e2e_skip "at-spi-bus-launcher is not installed"
    mkfifo "$fifo"
    # The accessibility bus's socket goes in the session's runtime folder, not the user's.
    mkdir -p -m 700 "$E2E_TMP/runtime"
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$fifo" >/dev/null 2>&1 &
    E2E_BUS_PID=$!
    E2E_PIDS+=("$E2E_BUS_PID")
    read -r -t 20 DBUS_SESSION_BUS_ADDRESS <"$fifo" || e2e_skip "the session bus did not start"
    export DBUS_SESSION_BUS_ADDRESS
    "$launcher" --launch-immediately >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    e2e_wait_until 20 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1 || e2e_fail "the accessibility bus did not start"
}

e2e_wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Starts another X server on a free display and sets E2E_NEW_DISPLAY to its name (":N"). Left to
# itself, an X server resets whenever its last client goes, and drops whoever connects meanwhile:
# the short-lived clients of a test (a bus launcher, xprop) would then cost the next one its
# connection. A desktop's server never does that, so neither does this one.
E2E_NEW_DISPLAY=""
e2e_new_display() {  # GEOMETRY
    local fifo="$E2E_TMP/display-$RANDOM$RANDOM" number
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    read -r -t 20 number <"$fifo" || e2e_skip "Xvfb did not start"
    E2E_NEW_DISPLAY=":$number"
}

e2e_start_x() {
    e2e_need Xvfb openbox xdotool xprop xwininfo xclip import xkbcomp
    e2e_new_display 1280x800x24
    export DISPLAY=$E2E_NEW_DISPLAY
    # The programs must use this X server, whatever platform the test environment chose.
    export QT_QPA_PLATFORM=xcb
    # The accessibility bus tells X clients where it is too, so it starts once the display does.
    e2e_start_buses
    if [ "${E2E_WINDOW_MANAGER:-openbox}" != none ]; then
        # Openbox as installed, not as the caller may have set it up in their home folder.
        local config=()
        [ -f /etc/xdg/openbox/rc.xml ] && config=(--config-file /etc/xdg/openbox/rc.xml)
        openbox --sm-disable "${config[@]}" >"$E2E_TMP/openbox.log" 2>&1 &
        E2E_PIDS+=($!)
        E2E_WM=openbox
        e2e_wait_until 30 e2e_wm_running ||
            e2e_fail "openbox did not start; it said: $(cat "$E2E_TMP/openbox.log")"
    fi
    e2e_first_key
    e2e_start_sound
}

# The X server's core keyboard takes the key map of whichever keyboard device typed last. The
# keys of a test come from the XTEST device, so the first of them switches the core keyboard's
# map, and the server tells every client that the map changed. The window manager then drops
# all its key grabs and makes them again; an Alt+F4 that reaches the server in between goes to
# the focused window as an ordinary key, and the window stays open. On a desktop someone logged
# in to, the keyboard has been used before any program starts, so here too: one key that nobody
# acts on, and a round trip through the window manager, which it answers only once it has made
# its grabs again.
e2e_first_key() {
    xdotool key Shift_L || e2e_fail "the test desktop takes no keys"
    e2e_wm_sync || e2e_fail "the window manager does not answer"
    xkbcomp -xkb "$DISPLAY" "$E2E_TMP/keymap.xkb" 2>/dev/null ||
        e2e_fail "cannot read the desktop's key map"
}

e2e_desktops_known() {
    xdotool get_num_desktops >/dev/null 2>&1
}

e2e_desktops_are() {
    [ "$(xdotool get_num_desktops 2>/dev/null)" == "$1" ]
}

# The window manager handles what reaches it in order: once it has made the change asked for
# here (one desktop more), it has handled everything before it, and the change is undone.
E2E_WM=""
e2e_wm_sync() {
    [ -n "$E2E_WM" ] || return 0
    local desktops
    # Openbox announces itself a moment before it sets up its desktops.
    e2e_wait_until 10 e2e_desktops_known || return 1
    desktops=$(xdotool get_num_desktops) || return 1
    xdotool set_num_desktops $((desktops + 1)) &&
        e2e_wait_until 10 e2e_desktops_are $((desktops + 1)) &&
        xdotool set_num_desktops "$desktops" &&
        e2e_wait_until 10 e2e_desktops_are "$desktops"
}

E2E_SOUND_PID=
E2E_PIPEWIRE_PID=
E2E_RECORD_PID=

e2e_sound_answers() {
    timeout 5 pactl info >/dev/null 2>&1
}

e2e_sink_ready() {
    timeout 5 pactl list short sinks 2>/dev/null | grep -q -w e2e
}

e2e_null_sink_made() {
    { e2e_sink_ready || timeout 5 pactl load-module module-null-sink sink_name=e2e rate=44100; } &&
        timeout 5 pactl set-default-sink e2e
} >/dev/null

e2e_start_sound() {
    local dir="$E2E_TMP/sound"
    mkdir -p -m 700 "$dir"
    case "${E2E_SOUND:-pulseaudio}" in
    pulseaudio)
        e2e_need pulseaudio pactl parec
        # The daemon's own state goes in the scratch folder; clients find it by PULSE_SERVER alone.
        XDG_RUNTIME_DIR=$dir HOME=$dir pulseaudio -n --daemonize=no --exit-idle-time=-1 \
            --use-pid-file=no --log-target=stderr \
            -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
            -L "module-null-sink sink_name=e2e rate=44100" >>"$E2E_TMP/pulse.log" 2>&1 &
        E2E_SOUND_PID=$!
        E2E_PIDS+=("$E2E_SOUND_PID")
        export PULSE_SERVER="unix:$dir/native"
        ;;
    pipewire)
        e2e_need pipewire pipewire-pulse wireplumber pactl parec
        # The session manager finds its peers over the session bus.
        e2e_start_buses
        if [ -z "$E2E_PIPEWIRE_PID" ]; then
            XDG_RUNTIME_DIR=$dir HOME=$dir pipewire >>"$E2E_TMP/pipewire.log" 2>&1 &
            E2E_PIPEWIRE_PID=$!
            E2E_PIDS+=("$E2E_PIPEWIRE_PID")
            e2e_wait_until 10 test -S "$dir/pipewire-0" || e2e_fail "PipeWire did not start"
            # A test desktop has no Bluetooth. Debian 12's WirePlumber watches the login
            # manager's seats for it, and quits where none runs (a container, a bare root).
            mkdir -p "$dir/.config/wireplumber/bluetooth.lua.d"
            echo 'bluez_monitor.enabled = false' \
                >"$dir/.config/wireplumber/bluetooth.lua.d/80-no-bluetooth.lua"
            XDG_RUNTIME_DIR=$dir HOME=$dir wireplumber >>"$E2E_TMP/wireplumber.log" 2>&1 &
            E2E_PIDS+=($!)
        fi
        # Killed, only the PulseAudio service comes back, as a desktop's session would start it.
        XDG_RUNTIME_DIR=$dir HOME=$dir pipewire-pulse >>"$E2E_TMP/pipewire-pulse.log" 2>&1 &
        E2E_SOUND_PID=$!
        E2E_PIDS+=("$E2E_SOUND_PID")
        export PULSE_SERVER="unix:$dir/pulse/native"
        ;;
    *) e2e_fail "E2E_SOUND is pulseaudio or pipewire, not ${E2E_SOUND}" ;;
    esac
    # Programs under test get a runtime folder of their own, as on a desktop session.
    mkdir -p -m 700 "$E2E_TMP/runtime"
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    e2e_wait_until 10 e2e_sound_answers || e2e_fail "the sound server did not start"
    if ! e2e_sink_ready; then
        # PipeWire's PulseAudio service answers a moment before it can make a sink or choose
        # one ("Not supported"), so it is asked until it has done both.
        e2e_wait_until 10 e2e_null_sink_made ||
            e2e_fail "the sound server took no null sink: $(e2e_null_sink_made 2>&1)"
    fi
    e2e_wait_until 10 e2e_sink_ready || e2e_fail "the sound server has no sink"
}

e2e_sound_kill() {
    kill -KILL "$E2E_SOUND_PID" 2>/dev/null
    wait "$E2E_SOUND_PID" 2>/dev/null
}

e2e_sound_freeze() {
    kill -STOP "$E2E_SOUND_PID"
}

e2e_sound_thaw() {
    kill -CONT "$E2E_SOUND_PID"
}

e2e_sound_playing() {
    [ -n "$(timeout 5 pactl list short sink-inputs 2>/dev/null)" ]
}

e2e_record_start() {
    parec -d e2e.monitor --format=s16le --rate=44100 --channels=1 --latency-msec=10 >"$1" 2>/dev/null &
    E2E_RECORD_PID=$!
    E2E_PIDS+=("$E2E_RECORD_PID")
    # Recording begins once the stream is up; nothing played before that would be heard.
    e2e_wait_until 5 test -s "$1" || e2e_fail "the sink's monitor could not be recorded"
}

e2e_record_stop() {
    kill "$E2E_RECORD_PID" 2>/dev/null
    wait "$E2E_RECORD_PID" 2>/dev/null
}

e2e_sound_onsets() {
    python3 "$E2E_DIR/sound_onsets.py" "$1"
}

e2e_sound_bursts() {
    python3 "$E2E_DIR/sound_onsets.py" --bursts "$1"
}

# The cue's WAVE file, converted to the recording's format with sox, then counted the same way;
# once for each cue, so that a script can ask between keys typed at a person's pace.
e2e_cue_onsets() {
    local raw="$E2E_TMP/cue-$1.raw"
    if [ ! -s "$raw.onsets" ]; then
        sox "$E2E_DIR/../../resources/sounds/$1.wav" -t raw -e signed -b 16 -c 1 -r 44100 "$raw" &&
            e2e_sound_onsets "$raw" >"$raw.onsets" || return 1
    fi
    cat "$raw.onsets"
}

e2e_heard_then_quiet() {
    local onsets quiet
    read -r onsets quiet < <(python3 "$E2E_DIR/sound_onsets.py" --tail "$1")
    [ "${onsets:-0}" -ge "$2" ] && [ "${quiet:-0}" -ge 100 ]
}

e2e_wait_heard() {
    e2e_wait_until "$3" e2e_heard_then_quiet "$1" "$2"
}

e2e_start_app() {
    E2E_APP_RUNS=$((E2E_APP_RUNS + 1))
    E2E_APP_LOG="$E2E_TMP/app-$E2E_APP_RUNS.log"
    E2E_APP_STARTED=$(date +%s%N)
    "$@" >"$E2E_APP_LOG" 2>&1 &
    E2E_APP_PID=$!
    E2E_PIDS+=("$E2E_APP_PID")
}

# The id of the visible window titled exactly NAME, if there is one. xdotool matches names
# without regard to case, so its finds are compared again.
e2e_window_named() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        if [ "$(xdotool getwindowname "$id" 2>/dev/null)" == "$1" ]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

e2e_no_window_named() {
    ! e2e_window_named "$1" >/dev/null
}

e2e_wait_window() {
    e2e_wait_until "${2:-10}" e2e_window_named "$1"
}

e2e_wait_hidden() {
    e2e_wait_until "${2:-5}" e2e_no_window_named "$1"
}

e2e_app_windows() {
    xdotool search --onlyvisible --pid "$E2E_APP_PID" 2>/dev/null | wc -l
}

E2E_WINDOW=
e2e_start_calculator() {
    e2e_start_app "$@"
    E2E_WINDOW=$(e2e_wait_window Kestrix 15) || e2e_fail "no window titled Kestrix"
    e2e_focus "$E2E_WINDOW"
}

e2e_focus() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"
}

e2e_type() {
    xdotool type --delay 40 -- "$1"
}

# Whether the desktop's key map has the key (xdotool's names for the modifiers are its own).
e2e_keymap_has() {
    case $1 in
    alt | ctrl | shift | super | meta) return 0 ;;
    esac
    grep -q -w -F -- "$1" "$E2E_TMP/keymap.xkb" 2>/dev/null
}

# A key that the map lacks is typed by xdotool through a spare key code, mapped for the moment
# and unmapped after it: two changes of the map, which the window manager answers as after the
# first key (see e2e_first_key). The next key waits until it has.
e2e_key() {
    local arg key remapped=""
    for arg in "$@"; do
        for key in ${arg//+/ }; do
            e2e_keymap_has "$key" || remapped=yes
        done
    done
    xdotool key --delay 40 "$@" || return 1
    [ -z "$remapped" ] || e2e_wm_sync
}

e2e_close() {
    e2e_need wmctrl
    wmctrl -i -c "$1"
}

e2e_clip_get() {
    xclip -selection clipboard -o 2>/dev/null
}

e2e_clip_holds() {
    cmp -s "$1" <(xclip -selection clipboard -o 2>/dev/null)
}

# The text given, or standard input without one. xclip serves it from a background process of
# its own, which ends with the X server.
e2e_clip_set() {
    local text="$E2E_TMP/clip-set"
    if [ $# -gt 0 ]; then printf '%s' "$1"; else cat; fi >"$text"
    xclip -selection clipboard -i "$text" 2>/dev/null
    # xclip's parent returns before its child's claim on the clipboard reaches the X server: a
    # key typed at once could still find the old owner. Done when the new text reads back.
    e2e_wait_until 5 e2e_clip_holds "$text" || e2e_fail "the clipboard did not take the text"
}

# A window just mapped may not be painted yet: a capture of one colour is taken again.
e2e_captured() {
    rm -f "$2"
    import -window "$1" "$2" 2>/dev/null && [ -s "$2" ] &&
        [ "$(convert "$2" -format '%k' info: 2>/dev/null)" -gt 1 ]
}

e2e_screenshot() {
    e2e_wait_until 5 e2e_captured "$1" "$2" || e2e_fail "cannot capture window $1 to $2"
}

e2e_gone() {
    ! kill -0 "$1" 2>/dev/null
}

e2e_wait_exit() {
    e2e_wait_until "$2" e2e_gone "$1"
}

# Lines that AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer write when they find
# something; none of them may appear in a run's output.
E2E_SANITIZER_REPORT='ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer'

e2e_check_log() {
    local found=""
    if [ -n "$E2E_APP_LOG" ] && [ -f "$E2E_APP_LOG" ]; then
        found=$(grep -E -m 3 "$E2E_SANITIZER_REPORT" "$E2E_APP_LOG")
    fi
    if [ -n "$found" ]; then
        echo "--- the program's output:"
        cat "$E2E_APP_LOG"
        echo "---"
    fi
    e2e_check "$1: no sanitizer report" "" "$found"
}

# Waits for the program started last to end, then checks how it ended. The time from this call
# to the end goes to E2E_EXIT_MS and is printed.
e2e_check_ended() {
    local what=$1 seconds=$2 expected=${3:-0} start status
    start=$(date +%s%N)
    if e2e_wait_exit "$E2E_APP_PID" "$seconds"; then
        E2E_EXIT_MS=$((($(date +%s%N) - start) / 1000000))
        wait "$E2E_APP_PID"
        status=$?
        echo "$what: ended after $E2E_EXIT_MS ms with status $status"
        e2e_check "$what: exit status" "$expected" "$status"
    else
        E2E_EXIT_MS=""
        e2e_check "$what: ends within $seconds s" "ended" "running"
        kill -KILL "$E2E_APP_PID" 2>/dev/null
        wait "$E2E_APP_PID" 2>/dev/null
    fi
    e2e_check_log "$what"
    E2E_APP_PID=""
}

# The exit cue is 144 ms long and the program waits for it no more than half a second beyond
# that. The window manager, the polling here and a loaded machine (the signal or the click can
# take a good part of a second to reach the program) take some more; a program that waited for
# anything else at its end, a bus or a server, would still go past the bound.
E2E_ENDING_MS=$((144 + 500 + 1000))

e2e_check_prompt() {
    local took=${E2E_EXIT_MS:-}
    e2e_check "$1: ended within $E2E_ENDING_MS ms" yes \
        "$([ -n "$took" ] && ((took <= E2E_ENDING_MS)) && echo yes || echo "no: ${took:-not ended} ms")"
}

e2e_check() {
    if [ "$2" == "$3" ]; then
        E2E_PASSED=$((E2E_PASSED + 1))
        echo "ok: $1"
    else
        E2E_FAILED=$((E2E_FAILED + 1))
        echo "FAILED: $1: expected [$2], got [$3]"
    fi
}

e2e_finish() {
    # A program still running here would be killed unseen: how it ends is part of every test.
    if [ -n "$E2E_APP_PID" ] && kill -0 "$E2E_APP_PID" 2>/dev/null; then
        e2e_check "the script ended the program it started" "ended" "running"
    fi
    echo "$E2E_PASSED passed, $E2E_FAILED failed"
    [ "$E2E_FAILED" -eq 0 ]
}
