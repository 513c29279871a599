#!/usr/bin/env python3
"""Memory of tarvok polling (status page), of tio and picocom idle, and of
tarvok-sim: resident, proportional and private (Private_Clean + Private_Dirty)
from /proc/PID/smaps_rollup, and by mapping from /proc/PID/smaps, which shows
what the shared part is (libc, libstdc++, ncurses, ...).

  bench/idle_memory.py [--build DIR] [--runs 3] [--settle 15] [--top 8]
"""
import os
import sys

from outside import arguments, proc_figures, summary
from outside.event_loop import EventLoop
from outside.installation import PlainTerminal, Tarvok, installed


def main():
    p = arguments.parser(__doc__.split("\n\n")[0])
    p.add_argument("--settle", type=float, default=15, help="seconds of polling before reading (15)")
    p.add_argument("--top", type=int, default=8, help="mappings shown per program (8)")
    args = arguments.checked(p.parse_args())
    loop = EventLoop()
    rollups, by_mapping = {}, {}
    for _ in range(args.runs):
        tarvok = Tarvok(loop, args.build, 19200)
        plain = [PlainTerminal(loop, name, 19200) for name in ("tio", "picocom") if installed(name)]
        try:
            tarvok.start_up()
            loop.run_for(args.settle)
            programs = {"tarvok": tarvok.pid, "tarvok-sim": tarvok.sim.pid}
            programs.update({q.name: q.pid for q in plain})
            for name, pid in programs.items():
                rollups.setdefault(name, []).append(proc_figures.memory_kb(pid))
                by_mapping[name] = proc_figures.memory_by_mapping(pid)
        finally:
            for q in [tarvok] + plain:
                q.end()
    rows = [[name] + [summary.median_range([r[k] for r in rs], "{:.0f}", " kB")
                      for k in ("rss", "private", "shared", "pss")] for name, rs in rollups.items()]
    print(f"smaps_rollup, {args.runs} runs, median (range); load average {os.getloadavg()}")
    print(summary.table(["program", "Rss", "private", "shared", "Pss"], rows))
    for name, mappings in by_mapping.items():
        top = sorted(mappings.items(), key=lambda kv: -kv[1]["rss"])[:args.top]
        print(f"\n{name}: resident by mapping (last run), the largest {args.top}")
        print(summary.table(["mapping", "Rss kB", "private kB", "shared kB"],
                            [[m, v["rss"], v["private"], v["shared"]] for m, v in top]))


if __name__ == "__main__":
    sys.exit(main())
