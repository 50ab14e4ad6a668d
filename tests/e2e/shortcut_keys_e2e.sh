#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The keys people bring from other programs, typed into the real calculator: the desktop's copy
# and paste keys under a Latin and a Cyrillic layout, and the numeric keypad's decimal key under
# a German layout with a locale whose separator is ".".
# Usage: shortcut_keys_e2e.sh KESTRIX_EXECUTABLE
source "$(dirname "$0")/e2e_lib.sh"

kestrix=$1

# The clipboard's text once it is EXPECTED, or what it holds after 5 s.
clip_becomes() {
    e2e_wait_until 5 e2e_prints "$1" e2e_clip_get
    echo "$E2E_SEEN"
}

# The display's text, copied with X once the clipboard holds something else.
shown() {
    e2e_clip_set "(none)"
    e2e_type "x"
    e2e_wait_until 5 copied
    e2e_clip_get
}

copied() {
    [ "$(e2e_clip_get)" != "(none)" ]
}

e2e_need setxkbmap
e2e_start_x
setxkbmap us
e2e_start_calculator env LC_ALL=C LANGUAGE= "$kestrix"

# Each copy key after "c<number>", each paste key after setting the clipboard.
for keys in ctrl+c ctrl+shift+c ctrl+Insert; do
    e2e_type "c12.5"
    e2e_clip_set "(none)"
    e2e_key "$keys"
    e2e_check "$keys copies the display" "12.5" "$(clip_becomes 12.5)"
done
for keys in ctrl+v ctrl+shift+v shift+Insert; do
    e2e_type "c"
    e2e_clip_set "123"
    e2e_key "$keys"
    e2e_check "$keys pastes into the display" "123" "$(shown)"
done

# Under a Cyrillic layout the same keys type other letters; Control with them still copies and
# pastes, as in every other program.
setxkbmap -layout ru,us
e2e_type "c7"
e2e_clip_set "(none)"
e2e_key ctrl+Cyrillic_es
e2e_check "Ctrl+C under a Cyrillic layout copies" "7" "$(clip_becomes 7)"
e2e_type "c"
e2e_clip_set "45"
e2e_key ctrl+Cyrillic_em
setxkbmap us
e2e_check "Ctrl+V under a Cyrillic layout pastes" "45" "$(shown)"

# A German keypad's decimal key gives "," where the locale writes ".": it is the point all the
# same. Num Lock on, as for typing numbers on the keypad.
setxkbmap de
e2e_key Num_Lock
e2e_type "c"
e2e_key KP_1 KP_Separator KP_5 KP_Add KP_1 KP_Enter
setxkbmap us
e2e_check "1,5+1= on a German keypad" "2.5" "$(shown)"

e2e_focus "$E2E_WINDOW"
e2e_key alt+F4
e2e_check_ended "closing" 10

e2e_finish
