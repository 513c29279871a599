#!/usr/bin/env python3
"""Another program's terminal on a given pseudo-terminal number: opens pseudo-terminals
until the kernel hands out /dev/pts/N (the lowest free number goes first, so the lower
ones are held meanwhile), keeps both of its sides open as a terminal program does, and
appends everything written into it to RECORD.

    take_pty.py /dev/pts/N RECORD [SECONDS_TO_TRY]

Prints "took /dev/pts/N" once it has it, or "missed" and exits 1.
"""
import os
import select
import sys
import time


def take(wanted, seconds):
    number = int(wanted.rsplit("/", 1)[1])
    lower = []  # numbers below the wanted one, held so that the kernel moves past them
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        master, slave = os.openpty()
        name = os.ttyname(slave)
        if name == wanted:
            for m, s in lower:
                os.close(m)
                os.close(s)
            return master, slave
        if int(name.rsplit("/", 1)[1]) < number:
            lower.append((master, slave))
            continue
        os.close(master)  # the wanted number is not free yet
        os.close(slave)
        time.sleep(0.05)
    return None


def main():
    wanted, record = sys.argv[1], sys.argv[2]
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 10
    taken = take(wanted, seconds)
    if taken is None:
        print("missed", flush=True)
        sys.exit(1)
    master, _slave = taken
    print("took", wanted, flush=True)
    with open(record, "ab", buffering=0) as out:
        while True:
            select.select([master], [], [])
            out.write(os.read(master, 4096))


main()
