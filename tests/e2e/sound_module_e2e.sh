#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Where code is loaded from. Installed as built, the program loads the sound module beside it once
# the window is up. A copy in a folder of the user's own (under /tmp, where people try things)
# plays its cues; so does one that a normal user runs from a folder that their private group may
# write, as every user has them with umask 0002. A copy in a folder that anyone can write, where
# any local user could have put code of their own in the places it looks, loads none of it: not
# the sound module (the cues are silent and one line says why), not a Qt plugin planted beside
# it, and not one a qt.conf planted there points to; the calculator works and ends as always.
# Usage: sound_module_e2e.sh KESTRIX_EXECUTABLE SOUND_MODULE PLANTED_QT_PLUGIN
source "$(dirname "$0")/e2e_lib.sh"

kestrix=$1
module=$2
plugin=$3

# Whether the process has the sound module mapped, waiting up to SECONDS for it.
module_loaded_within() {  # PID SECONDS
    e2e_wait_until "$2" grep -q 'kestrix_sound' "/proc/$1/maps" 2>/dev/null
}

# The module where the program looks for it, relative to its own folder, whatever library folder
# the build chose.
beside=$(realpath --relative-to="$(dirname "$(realpath "$kestrix")")" "$(dirname "$(realpath "$module")")")

# A copy of the program and its module in FOLDER/bin, with an image format plugin planted where Qt
# looks beside the program; the plugin's constructor would leave FOLDER/planted-ran. The files
# get the modes that the umask gives what a build makes.
make_copy() {  # FOLDER
    mkdir -p "$1/bin/$beside" "$1/bin/imageformats"
    install -m "$(printf '%o' $((0777 & ~$(umask))))" "$kestrix" "$1/bin/kestrix"
    install -m "$(printf '%o' $((0777 & ~$(umask))))" "$module" "$1/bin/$beside/"
    cp "$plugin" "$1/bin/imageformats/"
}

# Starts a copy (with the plant's mark path in its environment, and any further command before
# it) and checks that its start cue is heard and the sound module is loaded.
RECORDINGS=0
check_plays_cues() {  # WHAT FOLDER [RUNNER...]
    local what=$1 folder=$2 recording
    shift 2
    RECORDINGS=$((RECORDINGS + 1))
    recording="$E2E_TMP/heard-$RECORDINGS.raw"
    e2e_record_start "$recording"
    e2e_start_calculator "$@" env KESTRIX_TEST_MARK="$folder/planted-ran" "$folder/bin/kestrix"
    if [ -n "${RUN_AS:-}" ]; then
        e2e_check "$what: runs as $RUN_AS" "$RUN_AS" "$(ps -o user:64= -p "$E2E_APP_PID" | tr -d ' ')"
    fi
    e2e_check "$what: the module is loaded" yes \
        "$(module_loaded_within "$E2E_APP_PID" 10 && echo yes || echo no)"
    e2e_check "$what: the start cue is heard" yes \
        "$(e2e_wait_heard "$recording" "$(e2e_cue_onsets RSTART)" 15 && echo yes || echo no)"
    e2e_record_stop
    e2e_focus "$E2E_WINDOW"
    e2e_key alt+F4
    e2e_check_ended "$what" 10
    e2e_check "$what: nothing on the terminal" "" "$(cat "$E2E_APP_LOG")"
}

e2e_start_x

e2e_start_calculator "$kestrix"
e2e_check "as built: the module is loaded" yes \
    "$(module_loaded_within "$E2E_APP_PID" 10 && echo yes || echo no)"
e2e_focus "$E2E_WINDOW"
e2e_key alt+F4
e2e_check_ended "as built" 10
e2e_check "as built: nothing on the terminal" "" "$(cat "$E2E_APP_LOG")"

# A folder of the user's own under /tmp: the module and the plugin beside the program are the
# user's to choose. (That the planted plugin runs here shows that it would run anywhere Qt looked.)
own="$E2E_TMP/own"
make_copy "$own"
check_plays_cues "copied to the user's own folder under /tmp" "$own"
e2e_check "copied to the user's own folder: Qt loaded the plugin beside it" yes \
    "$([ -e "$own/planted-ran" ] && echo yes || echo no)"

# A folder that anyone can write, without the sticky bit. Beside the plugin, a qt.conf there would
# send Qt's whole plugin search to a folder of the planter's.
open="$E2E_TMP/open"
make_copy "$open"
mkdir -p "$open/elsewhere/imageformats"
cp "$plugin" "$open/elsewhere/imageformats/"
printf '[Paths]\nPlugins=%s\n' "$open/elsewhere" >"$open/bin/qt.conf"
chmod 0777 "$open"
e2e_start_calculator env KESTRIX_TEST_MARK="$open/planted-ran" "$open/bin/kestrix"
e2e_type "c6*7=x"
e2e_check_becomes "copied to a folder anyone can write: the calculator works" "42" 5 e2e_clip_get
# The module would be loaded by the time the window has been painted and a calculation done.
e2e_check "copied to a folder anyone can write: no module is loaded" no \
    "$(module_loaded_within "$E2E_APP_PID" 1 && echo yes || echo no)"
e2e_focus "$E2E_WINDOW"
e2e_key alt+F4
e2e_check_ended "copied to a folder anyone can write" 10
e2e_check "copied to a folder anyone can write: no plugin planted there ran" no \
    "$([ -e "$open/planted-ran" ] && echo yes || echo no)"
e2e_check "copied to a folder anyone can write: one line says why" \
    "kestrix: the sound module $open/bin/$beside/kestrix_sound.so is not used ($open is writable by anyone); the cues are silent" \
    "$(grep -v '^$' "$E2E_APP_LOG")"

# A normal user, with umask 0002 and a private group, runs a copy from a folder that group may
# write. Run as root, the test makes such a user for the purpose (and removes it at the end);
# otherwise the user running it is that user, when their group is their own.
private_group_of_caller() {
    local name group
    name=$(id -un) group=$(id -gn)
    [ "$(getent group "$group" | cut -d: -f4)" == "" ] || return 1
    [ "$(getent passwd | awk -F: -v gid="$(id -g)" -v uid="$(id -u)" '$4 == gid && $3 != uid' | head -1)" == "" ]
}

# The copy is as umask 0002 leaves it: its group may write the module and the folders above it.
check_group_writable() {  # FOLDER
    e2e_check "made with umask 0002: the folder, the program's and the module's modes" \
        "2775 2775 775" "$(stat -c %a "$1" "$1/bin" "$1/bin/$beside/kestrix_sound.so" | tr '\n' ' ' | sed 's/ $//')"
}

E2E_ACCOUNT=""
E2E_ACCOUNT_FOLDER=""
# After everything the test started has ended (the account's processes among them).
remove_account() {
    e2e_cleanup
    [ -n "$E2E_ACCOUNT_FOLDER" ] && rm -rf "$E2E_ACCOUNT_FOLDER"
    if [ -n "$E2E_ACCOUNT" ] && ! userdel "$E2E_ACCOUNT"; then
        echo "e2e: the account $E2E_ACCOUNT could not be removed" >&2
    fi
}
trap remove_account EXIT
# Stopped by CTest's time limit, the script still removes what it made.
trap 'exit 143' TERM INT

if [ "$(id -u)" -eq 0 ]; then
    e2e_need useradd userdel setpriv
    E2E_ACCOUNT="kestrix-e2e-$$"
    useradd --user-group --no-create-home --shell /usr/sbin/nologin "$E2E_ACCOUNT" ||
        e2e_fail "cannot make the account $E2E_ACCOUNT"
    # Under /tmp, which every user can reach; the test's own folder is root's alone.
    E2E_ACCOUNT_FOLDER=$(mktemp -d /tmp/kestrix-e2e-user.XXXXXX)
    chown "$E2E_ACCOUNT:$E2E_ACCOUNT" "$E2E_ACCOUNT_FOLDER"
    chmod 2775 "$E2E_ACCOUNT_FOLDER"
    shared="$E2E_ACCOUNT_FOLDER/calculator"
    (umask 0002 && setpriv --reuid="$E2E_ACCOUNT" --regid="$E2E_ACCOUNT" --init-groups \
        bash -c "$(declare -f make_copy); beside='$beside' kestrix='$kestrix' module='$module' plugin='$plugin' make_copy '$shared'") ||
        e2e_fail "$E2E_ACCOUNT cannot copy the program"
    # The sound server's socket is in the test's folder: the user may pass through to it.
    chmod 0711 "$E2E_TMP" "$E2E_TMP/sound"
    runtime="$E2E_ACCOUNT_FOLDER/runtime"
    setpriv --reuid="$E2E_ACCOUNT" --regid="$E2E_ACCOUNT" --init-groups mkdir -m 0700 "$runtime"
    as_account=(setpriv --reuid="$E2E_ACCOUNT" --regid="$E2E_ACCOUNT" --init-groups
        env HOME="$E2E_ACCOUNT_FOLDER" XDG_RUNTIME_DIR="$runtime" USER="$E2E_ACCOUNT"
        LOGNAME="$E2E_ACCOUNT")
    # A session bus of the user's own, as a desktop gives every user: the test's is root's, and
    # without one the bus library would start one of its own that outlived the test.
    mkfifo "$E2E_TMP/account-bus"
    "${as_account[@]}" dbus-daemon --session --nofork --nopidfile --print-address=3 \
        3>"$E2E_TMP/account-bus" >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    read -r -t 20 account_bus <"$E2E_TMP/account-bus" || e2e_fail "no session bus for $E2E_ACCOUNT"
    check_group_writable "$shared"
    RUN_AS=$E2E_ACCOUNT check_plays_cues "$E2E_ACCOUNT from a folder its group may write" \
        "$shared" "${as_account[@]}" DBUS_SESSION_BUS_ADDRESS="$account_bus"
elif private_group_of_caller; then
    shared="$E2E_TMP/group writable"
    mkdir -m 2775 "$shared"
    (umask 0002 && make_copy "$shared/calculator")
    check_group_writable "$shared/calculator"
    check_plays_cues "$(id -un) from a folder its group may write" "$shared/calculator"
else
    e2e_finish || exit 1
    e2e_skip "the group $(id -gn) is not $(id -un)'s alone, so no folder it may write is trusted"
fi

e2e_finish
