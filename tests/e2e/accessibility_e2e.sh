#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The calculator as a screen reader meets it: the real program in a real X server, its windows
# read through the desktop's private AT-SPI bus. The keys have names in words, are read row by
# row and are described by the keys that type them, the display gives its text and announces each
# change, the Store key says and announces whether the memory holds a value, the help window's
# captions are text, and the About window's parts have names and are read in the order they are
# shown.
# Usage: accessibility_e2e.sh KESTRIX_EXECUTABLE
source "$(dirname "$0")/e2e_lib.sh"

kestrix=$1

# The test desktop's accessibility bus carries the tree.
e2e_start_x
# Qt offers its windows to the bus only when told that a screen reader runs.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
e2e_start_calculator "$kestrix"
window=$E2E_WINDOW

/usr/bin/python3 "$(dirname "$0")/accessible_tree.py" kestrix >"$E2E_TMP/tree" 2>"$E2E_TMP/tree.err" ||
    { cat "$E2E_TMP/tree" "$E2E_TMP/tree.err" >&2; e2e_fail "cannot read the accessible tree"; }
cat "$E2E_TMP/tree"
found() { sed -n "s/^$1: //p" "$E2E_TMP/tree"; }

keys="push button:Copy|push button:Paste|push button:Memory store|push button:Memory recall|push button:Memory clear"
for row in "Seven Eight Nine Backspace Divide Square_root" "Four Five Six Clear_entry Multiply Percent" \
    "One Two Three Clear_all Subtract Reciprocal" "Zero Change_sign Decimal_point Equals Add Power"; do
    for key in $row; do
        keys+="|push button:${key//_/ }"
    done
done
e2e_check "main window: roll button, display, memory column, then the keys row by row" \
    "push button:Roll keypad|text:Display|$keys" "$(found main.before)"
e2e_check "the tree after typing" "$(found main.before)" "$(found main.after)"
e2e_check "display text at start" "0" "$(found display.before)"
e2e_check "display text after 12+3=" "15" "$(found display.after)"
# "+" starts the second operand from "0".
e2e_check "each change announced" "1,12,0,3,15" "$(found display.events)"
e2e_check "an unchanged text is not announced again" "0" "$(found display.events.cc)"
descriptions=$(found main.descriptions)
for pair in "Seven=Key 7" "Equals=Keys = or Enter" "Roll keypad=Key Esc" "Display=" "Copy=Keys X, Ctrl+C, Ctrl+Shift+C or Ctrl+Insert"; do
    e2e_check "described: $pair" "1" "$(tr '|' '\n' <<<"$descriptions" | grep -cxF "$pair")"
done
e2e_check "the Store key at start" "The memory is empty. Key S" "$(found store.before)"
e2e_check "the Store key with a value stored" "The memory holds a value. Key S" "$(found store.held)"
e2e_check "the Store key after memory clear" "The memory is empty. Key S" "$(found store.cleared)"
e2e_check "each change of the memory announced" \
    "The memory holds a value. Key S|The memory is empty. Key S" "$(found store.events)"
e2e_check "help captions readable" \
    "Pindle's Kestrix can be operated entirely with the keyboard by using quick key shortcuts.  By rolling up the screen, keypad efficiency is maximized.  And like a real calculator it can never be obstructed by other windows.|Data Display|(Right Mouse Click Shows Menu)|Minimize|Menu|Exit|Show/Hide Keypad|(Also works with Mouse Wheel)|Copy Value to Clipboard|Paste Value from Clipboard|Keypad|Memory Buttons" \
    "$(found help.labels)"
e2e_check "About window: banner, icon, the lines beside it, agreement, answers" \
    "image:Ombrel banner|image:Kestrix icon|label:Ombrel: Kestrix|label:Version 1.2 (Build 2643)|label:Freeware Edition|label:Copyright © 2003-2004 Ombrel|label:kestrix@ombrel.example|text:Kestrix End-User Agreement|push button:No. I Don't Agree.|push button:Yes I Agree. [OK]" \
    "$(found about.children)"

e2e_focus "$window"
e2e_key alt+F4
e2e_check_ended "Alt+F4 with the screen reader's bridge on" 10

e2e_finish
