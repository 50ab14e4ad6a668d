#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Finds the sounds in a recording of raw signed 16-bit little-endian mono samples at 44100 Hz.

   sound_onsets.py FILE           prints how many sounds begin in it
   sound_onsets.py --bursts FILE  prints each sound as "<start ms> <end ms>"
   sound_onsets.py --tail FILE    prints how many sounds begin in it, and how many milliseconds
                                  of the recording follow the end of the last one

A sound begins with a 5 ms window peaking above -40 dBFS after at least 30 ms of quiet, and ends
with the last loud window before the next 30 ms of quiet."""
import array
import sys

RATE = 44100
WINDOW = RATE * 5 // 1000
QUIET_WINDOWS = 6
THRESHOLD = 328  # -40 dBFS


def samples_of(path):
    data = open(path, 'rb').read()
    samples = array.array('h')
    samples.frombytes(data[: len(data) // 2 * 2])
    return samples


def bursts(samples):
    found, quiet, start, last_loud = [], QUIET_WINDOWS, None, None
    for i in range(0, len(samples) - WINDOW + 1, WINDOW):
        window = samples[i:i + WINDOW]
        loud = max(window) > THRESHOLD or min(window) < -THRESHOLD
        if loud:
            if quiet >= QUIET_WINDOWS:
                if start is not None:
                    found.append((start, last_loud))
                start = i
            last_loud = i + WINDOW
            quiet = 0
        else:
            quiet += 1
    if start is not None:
        found.append((start, last_loud))
    return [(s * 1000 // RATE, e * 1000 // RATE) for s, e in found]


def main():
    args = sys.argv[1:]
    if args and args[0] == '--bursts':
        for start, end in bursts(samples_of(args[1])):
            print(start, end)
    elif args and args[0] == '--tail':
        samples = samples_of(args[1])
        found = bursts(samples)
        length = len(samples) * 1000 // RATE
        print(len(found), length - (found[-1][1] if found else 0))
    else:
        print(len(bursts(samples_of(args[0]))))


main()
