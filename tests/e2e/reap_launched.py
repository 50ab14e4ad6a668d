#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Runs a launcher that starts a program and returns at once (gio launch), adopts the program it
# leaves behind, waits for it and exits with its status, so that a test sees how a program
# started by a launcher ended. A program killed by a signal gives 128 + the signal's number.
# Usage: reap_launched.py PROGRAM LAUNCHER [ARGUMENT...]
import ctypes
import os
import subprocess
import sys
import time

PR_SET_CHILD_SUBREAPER = 36


def adopted(program):
    """The process id of our child that runs PROGRAM, or None."""
    me = str(os.getpid())
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                parent = stat.read().rsplit(")", 1)[1].split()[1]
            if parent == me and os.path.realpath(f"/proc/{entry}/exe") == program:
                return int(entry)
        except OSError:
            continue
    return None


def main():
    program = os.path.realpath(sys.argv[1])
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        sys.exit(f"reap_launched: cannot adopt orphans: {os.strerror(ctypes.get_errno())}")
    launcher = subprocess.run(sys.argv[2:])
    if launcher.returncode != 0:
        sys.exit(f"reap_launched: {sys.argv[2]} failed with status {launcher.returncode}")
    # The launcher has ended, so the program is ours by now if it was started at all; the time
    # allows for a launcher that starts it through a helper of its own.
    deadline = time.monotonic() + 10
    pid = adopted(program)
    while pid is None and time.monotonic() < deadline:
        time.sleep(0.05)
        pid = adopted(program)
    if pid is None:
        sys.exit(f"reap_launched: {sys.argv[2]} started no {program}")
    status = os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1])
    sys.exit(128 - status if status < 0 else status)


main()
