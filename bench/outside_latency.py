#!/usr/bin/env python3
"""From an answer's last character on the line to the new value on the
terminal, measured from outside the program: the line goes through a relay
here that keeps the time each byte was passed on to tarvok, and tarvok's
terminal is a pty read here, on the same clock. Each sample changes the
up-converter attenuation (UCA) of unit A and of unit B at the simulator;
the answer that brings the change is the first answer of that unit that
differs from its last one, and the clock stops at the first terminal bytes
after its "]" (the update's start) and at the bytes that complete the new
value's text (the update's end). Between the samples, a byte written to `cat`
on a raw pty until it is read back gives the floor: the same two pty hops and
two wakes with no work between them.

  bench/outside_latency.py [--build DIR] [--runs 3] [--samples 20]
"""
import os
import sys
import time

from outside import arguments, summary
from outside.event_loop import EventLoop
from outside.installation import Tarvok
from outside.line_answers import answers, sender
from outside.pty_program import PtyProgram
from outside.screen_text import printable

# Each value differs from the one before in the units digit and the tenths,
# so that curses writes both (it skips the tens, the same in all).
VALUES = ("11.1", "12.2", "13.3", "14.4", "15.5")
UNITS = {"A": ">11/", "B": ">12/"}
SCREEN_TIMEOUT_NS = 1_000_000_000


def changed_answer(t, unit_prefix, since_ns, timeout=40):
    """The first answer of a unit after since_ns that differs from its last
    answer of the same query before then: (time of its ']', text)."""
    result = []

    def found():
        last = {}
        for at, text in answers(t.relay.to_program):
            if not text.startswith(unit_prefix):
                continue
            key = sender(text)
            if at > since_ns and key in last and last[key] != text:
                result.append((at, text))
                return True
            last[key] = text
        return False

    t._loop.run_until(found, timeout, f"a changed answer from {unit_prefix}")
    return result[0]


def on_screen(t, after_ns, text):
    """(time of the first terminal bytes after after_ns, time the text was complete)."""
    chunks = [c for c in t.terminal.chunks if c[0] > after_ns]
    if not chunks or chunks[0][0] - after_ns > SCREEN_TIMEOUT_NS:
        return None
    for end in range(1, len(chunks) + 1):
        if text in printable(b"".join(d for _, d in chunks[:end])):
            return chunks[0][0], chunks[end - 1][0]
    return chunks[0][0], None


def measure_run(args, loop, starts, ends, floor):
    t = Tarvok(loop, args.build, 19200, relay=True, name="latency")
    cat = PtyProgram(loop, ["cat"], t.folder, raw=True)
    try:
        t.start_up()
        loop.run_for(14)
        n = 0
        while n < args.samples:
            value = VALUES[(n // len(UNITS)) % len(VALUES)]
            since = time.monotonic_ns()
            for unit in UNITS:
                t.sim.command(f"set {unit} UCA {value}")
            for unit, prefix in UNITS.items():
                answer_at, _ = changed_answer(t, prefix, since)
                loop.run_for(0.2)
                shown = on_screen(t, answer_at, value[1:])
                if shown is None or shown[1] is None:
                    print(f"  unit {unit} {value}: no new value on the terminal within 1 s", flush=True)
                    continue
                starts.append((shown[0] - answer_at) / 1e3)
                ends.append((shown[1] - answer_at) / 1e3)
                n += 1
            floor_samples(loop, cat, 10, floor)
    finally:
        cat.end()
        t.end()


def floor_samples(loop, cat, count, into):
    """The same two pty hops and wakes with no work between them: one byte
    written to `cat` on a raw pty until it comes back (microseconds)."""
    for _ in range(count):
        mark = cat.mark()
        sent = cat.press(b"x")
        loop.run_until(lambda: cat.mark() > mark, 2, "the byte back from cat")
        into.append((cat.chunks[mark][0] - sent) / 1e3)
        loop.run_for(0.01)


def main():
    p = arguments.parser(__doc__.split("\n\n")[0])
    p.add_argument("--samples", type=int, default=20, help="changed values per run, half on each unit (20)")
    args = arguments.checked(p.parse_args())
    loop = EventLoop()
    rows = []
    all_starts, all_ends, all_floor = [], [], []
    for run in range(1, args.runs + 1):
        starts, ends, floor = [], [], []
        measure_run(args, loop, starts, ends, floor)
        all_floor += floor
        all_starts += starts
        all_ends += ends
        rows.append([f"run {run}", summary.median_range(starts, "{:.0f}", " us"), f"{percentile(starts, 90):.0f} us",
                     summary.median_range(ends, "{:.0f}", " us"), f"{percentile(ends, 90):.0f} us",
                     summary.median_range(floor, "{:.0f}", " us")])
        print(" ".join(rows[-1]), flush=True)
    rows.append(["all", summary.median_range(all_starts, "{:.0f}", " us"), f"{percentile(all_starts, 90):.0f} us",
                 summary.median_range(all_ends, "{:.0f}", " us"), f"{percentile(all_ends, 90):.0f} us",
                 summary.median_range(all_floor, "{:.0f}", " us")])
    print(f"\nanswer's ']' passed to tarvok -> its terminal bytes, {args.samples} samples per run; "
          f"load average {os.getloadavg()}")
    print(summary.table(["", "to the update's first bytes, median (range)", "p90",
                         "to the new value complete, median (range)", "p90",
                         "floor: a byte through cat on a raw pty, 10 after each sample"], rows))


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, max(0, -(-len(ordered) * p // 100) - 1))] if ordered else float("nan")


if __name__ == "__main__":
    sys.exit(main())
