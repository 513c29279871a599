#!/usr/bin/env python3
"""CPU and wakeups of tarvok polling a redundant installation, page by page and
rate by rate, with tio and picocom idle beside it in the same windows, all
read from /proc: utime + stime (/proc/PID/stat), run time (schedstat) and the
context switches (/proc/PID/status, voluntary + involuntary) as wakeups.
Every program is on a pty of its own whose output is read here (80 x 30),
so the terminal bytes per second come along.

  bench/idle_cpu.py [--build DIR] [--runs 3] [--seconds 60] [--settle 12]
"""
import os
import sys

from outside import arguments, proc_figures, summary
from outside.event_loop import EventLoop
from outside.installation import PAGE_KEYS, PlainTerminal, Tarvok, installed

RATES = (19200, 9600)


def measure_run(args, loop, results):
    tarvoks = [Tarvok(loop, args.build, rate) for rate in RATES]
    plain = [PlainTerminal(loop, p, RATES[0]) for p in ("tio", "picocom") if installed(p)]
    try:
        for t in tarvoks:
            t.start_up()
        watched = {f"tarvok {t.baud}": t for t in tarvoks}
        watched.update({f"tarvok-sim {t.baud} (tarvok's)": t.sim for t in tarvoks})
        watched.update({f"{p.name} (idle {RATES[0]})": p for p in plain})
        terminals = {name: w.terminal for name, w in watched.items() if hasattr(w, "terminal")}
        for page in PAGE_KEYS:
            for t in tarvoks:
                t.open_page(page)
            loop.run_for(args.settle)
            before = {name: proc_figures.CpuSample(w.pid) for name, w in watched.items()}
            marks = {name: term.mark() for name, term in terminals.items()}
            loop.run_for(args.seconds)
            for name, w in watched.items():
                after = proc_figures.CpuSample(w.pid)
                stat, sched, wake = proc_figures.cpu_between(before[name], after, args.seconds)
                bytes_per_s = terminals[name].bytes_since(marks[name]) / args.seconds if name in terminals else None
                results.setdefault((name, page), []).append((stat, sched, wake, bytes_per_s))
                print(f"  {page:10} {name:28} {stat:.3f} % stat  {sched:.3f} % schedstat  {wake:6.2f} wakeups/s"
                      + (f"  {bytes_per_s:6.1f} terminal bytes/s" if bytes_per_s is not None else ""), flush=True)
            for t in tarvoks:
                if not t.terminal.alive():
                    raise RuntimeError(f"tarvok {t.baud} ended during the run")
    finally:
        for p in tarvoks + plain:
            p.end()


def main():
    p = arguments.parser(__doc__.split("\n\n")[0])
    p.add_argument("--seconds", type=float, default=60, help="measured seconds per page and run (60)")
    p.add_argument("--settle", type=float, default=12, help="seconds after a page opens before measuring (12)")
    args = arguments.checked(p.parse_args())
    loop = EventLoop()
    results = {}
    for run in range(1, args.runs + 1):
        print(f"run {run} of {args.runs}", flush=True)
        measure_run(args, loop, results)
    rows = []
    for (name, page), samples in results.items():
        stat, sched, wake, bps = zip(*samples)
        rows.append([name, page, summary.median_range(stat, unit=" %"), summary.median_range(sched, unit=" %"),
                     summary.median_range(wake, "{:.2f}", "/s"),
                     "-" if bps[0] is None else summary.median_range(bps, "{:.1f}", " B/s")])
    print(f"\nmedian (range) of {args.runs} runs x {args.seconds:g} s per page; clock-tick resolution "
          f"{100.0 / proc_figures.CLOCK_TICKS / args.seconds:.3f} % per run; load average {os.getloadavg()}")
    print(summary.table(["program", "page", "CPU, stat", "CPU, schedstat", "wakeups", "terminal bytes"], rows))


if __name__ == "__main__":
    sys.exit(main())
