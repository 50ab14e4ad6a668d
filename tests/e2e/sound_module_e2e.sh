#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Where the sound module is loaded from. Installed as built, the program loads the module beside
# it once the window is up. Copied under /tmp, where any local user could have put a module of
# their own in the place it looks, it loads none: the cues are silent, one line says why, and
# the calculator works and ends as always.
# Usage: sound_module_e2e.sh KESTRIX_EXECUTABLE SOUND_MODULE
source "$(dirname "$0")/e2e_lib.sh"

kestrix=$1
module=$2

# Whether the process has the sound module mapped, waiting up to SECONDS for it.
module_loaded_within() {  # PID SECONDS
    e2e_wait_until "$2" grep -q 'kestrix_sound' "/proc/$1/maps" 2>/dev/null
}

e2e_start_x

e2e_start_calculator "$kestrix"
e2e_check "as built: the module is loaded" yes \
    "$(module_loaded_within "$E2E_APP_PID" 10 && echo yes || echo no)"
e2e_focus "$E2E_WINDOW"
e2e_key alt+F4
e2e_check_ended "as built" 10
e2e_check "as built: nothing on the terminal" "" "$(cat "$E2E_APP_LOG")"

# The copy keeps the module where the program looks for it, relative to its own folder, whatever
# library folder the build chose.
copy="$E2E_TMP/copy"
beside=$(realpath --relative-to="$(dirname "$(realpath "$kestrix")")" "$(dirname "$(realpath "$module")")")
mkdir -p "$copy/bin" "$copy/bin/$beside"
cp "$kestrix" "$copy/bin/kestrix"
cp "$module" "$copy/bin/$beside/"
e2e_start_calculator "$copy/bin/kestrix"
e2e_type "c6*7=x"
e2e_check_becomes "copied under /tmp: the calculator works" "42" 5 e2e_clip_get
# The module would be loaded by the time the window has been painted and a calculation done.
e2e_check "copied under /tmp: no module is loaded" no \
    "$(module_loaded_within "$E2E_APP_PID" 1 && echo yes || echo no)"
e2e_focus "$E2E_WINDOW"
e2e_key alt+F4
e2e_check_ended "copied under /tmp" 10
e2e_check "copied under /tmp: one line says why" \
    "kestrix: the sound module $copy/bin/$beside/kestrix_sound.so is not used (/tmp is writable by others); the cues are silent" \
    "$(grep -v '^$' "$E2E_APP_LOG")"

e2e_finish
