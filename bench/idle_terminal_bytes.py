#!/usr/bin/env python3
"""Bytes tarvok sends to its terminal per quiet 12-s poll cycle on the status
page, counted on the master of its pty (80 x 30, TERM=xterm-256color): after
the start-up question (Enter) and two cycles to settle, the bytes of each of N
12-s windows. tio and picocom, idle on a line of their own, beside it.

  bench/idle_terminal_bytes.py [--build DIR] [--runs 3] [--cycles 5]
"""
import os
import sys

from outside import arguments, summary
from outside.event_loop import EventLoop
from outside.installation import PlainTerminal, Tarvok, installed

CYCLE_SECONDS = 12
RATES = (19200, 9600)


def main():
    p = arguments.parser(__doc__.split("\n\n")[0])
    p.add_argument("--cycles", type=int, default=5, help="measured 12-s cycles per run (5)")
    args = arguments.checked(p.parse_args())
    loop = EventLoop()
    per_cycle = {}
    for run in range(1, args.runs + 1):
        tarvoks = [Tarvok(loop, args.build, rate) for rate in RATES]
        plain = [PlainTerminal(loop, name, RATES[0]) for name in ("tio", "picocom") if installed(name)]
        try:
            for t in tarvoks:
                t.start_up()
            loop.run_for(2 * CYCLE_SECONDS)
            terminals = {f"tarvok {t.baud}": t.terminal for t in tarvoks}
            terminals.update({f"{q.name} (idle)": q.terminal for q in plain})
            for _ in range(args.cycles):
                marks = {name: term.mark() for name, term in terminals.items()}
                loop.run_for(CYCLE_SECONDS)
                for name, term in terminals.items():
                    per_cycle.setdefault(name, []).append(term.bytes_since(marks[name]))
            print(f"run {run}: " + "; ".join(f"{n} {v[-args.cycles:]}" for n, v in per_cycle.items()), flush=True)
        finally:
            for q in tarvoks + plain:
                q.end()
    print(f"\nbytes per 12-s window on the status page, {args.runs} runs x {args.cycles} cycles; "
          f"load average {os.getloadavg()}")
    print(summary.table(["program", "bytes per cycle, median (range)"],
                        [[n, summary.median_range(v, "{:.0f}")] for n, v in per_cycle.items()]))


if __name__ == "__main__":
    sys.exit(main())
