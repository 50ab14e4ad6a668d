#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installed menu entry starts the program as a desktop's launcher does (gio launch), with a
# PATH that does not hold the install's program folder, from a prefix with a space and a quote in
# its name. The program must come up, calculate and end with status 0; the uninstall target then
# leaves nothing of the install behind.
# Usage: menu_entry_e2e.sh BUILD_DIR
source "$(dirname "$0")/e2e_lib.sh"

build=$1
e2e_need gio python3 cmake

prefix="$E2E_TMP/menu entry's \$prefix"
cmake --install "$build" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 ||
    e2e_fail "installing failed: $(cat "$E2E_TMP/install.log")"
entry="$prefix/share/applications/kestrix.desktop"

e2e_start_x
e2e_start_app env PATH=/usr/bin:/bin python3 "$(dirname "$0")/reap_launched.py" \
    "$prefix/bin/kestrix" gio launch "$entry"
E2E_WINDOW=$(e2e_wait_window Kestrix 15) || e2e_fail "the menu entry started no window: $(cat "$E2E_APP_LOG")"
e2e_focus "$E2E_WINDOW"
e2e_type "6*7=x"
e2e_check_becomes "the program started from the menu entry calculates" "42" 10 e2e_clip_get
e2e_key alt+F4
e2e_check_ended "the program started from the menu entry" 5

cmake --build "$build" --target uninstall >"$E2E_TMP/uninstall.log" 2>&1 ||
    e2e_fail "uninstalling failed: $(cat "$E2E_TMP/uninstall.log")"
e2e_check "the uninstall removes the prefix it made" "gone" "$([ -e "$prefix" ] && echo left || echo gone)"
e2e_finish
