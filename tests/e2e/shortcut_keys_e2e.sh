#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The keys people bring from other programs, typed into the real calculator: the desktop's copy
# and paste keys and Ctrl+Q under a Latin layout, a Cyrillic one beside a Latin one, and a
# Cyrillic one alone; and the numeric keypad's decimal key under a German layout with a locale
# whose separator is ".".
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
# pastes, as in every other program: by the Latin letter of the layout beside it, or by the key's
# place when no layout has one. Typed between the layouts, where the letters are Latin.
for layout in ru,us ru; do
    for keys in ctrl+Cyrillic_es ctrl+shift+Cyrillic_ES; do
        e2e_type "c7"
        e2e_clip_set "(none)"
        setxkbmap "$layout"
        e2e_key "$keys"
        setxkbmap us
        e2e_check "$keys under $layout copies" "7" "$(clip_becomes 7)"
    done
    for keys in ctrl+Cyrillic_em ctrl+shift+Cyrillic_EM; do
        e2e_type "c"
        e2e_clip_set "45"
        setxkbmap "$layout"
        e2e_key "$keys"
        setxkbmap us
        e2e_check "$keys under $layout pastes" "45" "$(shown)"
    done
done

# A German keypad's decimal key gives "," where the locale writes ".": it is the point all the
# same. Num Lock on, as for typing numbers on the keypad.
setxkbmap de
e2e_key Num_Lock
e2e_type "c"
e2e_key KP_1 KP_Separator KP_5 KP_Add KP_1 KP_Enter
setxkbmap us
e2e_check "1,5+1= on a German keypad" "2.5" "$(shown)"

e2e_focus "$E2E_WINDOW"
e2e_key ctrl+q
e2e_check_ended "ctrl+q after the other keys" 10

# Ctrl+Q ends the program as Alt+F4 does, in either letter case and under any layout: at once,
# with status 0, after the exit cue heard to its end.
recording="$E2E_TMP/heard.raw"
ends_with() {
    local layout=$1 keys=$2 expected
    setxkbmap "$layout"
    e2e_record_start "$recording"
    e2e_start_calculator env LC_ALL=C LANGUAGE= "$kestrix"
    e2e_wait_heard "$recording" "$(e2e_cue_onsets RSTART)" 10 || e2e_fail "the start cue was not heard"
    e2e_key "$keys"
    e2e_check_ended "$keys under $layout" 10
    e2e_check_prompt "$keys under $layout"
    expected=$(($(e2e_cue_onsets RSTART) + $(e2e_cue_onsets RPOP)))
    e2e_wait_heard "$recording" "$expected" 5
    e2e_record_stop
    e2e_check "$keys under $layout: the start cue, then the exit cue" "$expected" \
        "$(e2e_sound_onsets "$recording")"
}
ends_with us ctrl+q
ends_with us ctrl+shift+q
ends_with ru ctrl+Cyrillic_shorti
ends_with ru ctrl+shift+Cyrillic_SHORTI
setxkbmap us

e2e_finish
