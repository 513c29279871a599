#!/usr/bin/env python3
"""What tarvok costs while nothing happens, measured from outside the process,
with tio and picocom idle beside it in the same run.

Every program of a run runs at the same time, so all see the same load: for
each build given and each page and rate, a tarvok-sim on a pty of its own
(redundant installation) and tarvok on it, on a pseudo-terminal whose master
is read here (a terminal that records what it is sent, with the time); tio and
picocom each on an idle pty whose other end stays silent. Once every page is
up and a poll cycle has passed, the window opens: for S seconds, cut to whole
12-s poll cycles,

  - CPU: utime + stime from /proc/PID/stat (clock ticks) and the run time from
    /proc/PID/task/*/schedstat (ns), as a share of one core, of tarvok and of
    the tarvok-sim it polls;
  - wake-ups: voluntary + nonvoluntary context switches from
    /proc/PID/task/*/status;
  - terminal bytes: what the recorder received, per 12-s window (one quiet
    poll cycle at 9600 and 19200 baud), on every page;
  - memory at the window's end: /proc/PID/smaps_rollup (Rss, Pss, the shared
    and private pages, clean and dirty, and the anonymous ones) after a sync,
    so that a build just written is not counted as dirty file pages, and
    /proc/PID/smaps summed by mapped file;
  - answer to screen: for each build one more tarvok (status page, 19200 baud)
    whose line goes through a relay here that notes when each byte was passed
    on; the simulator's UCA of unit A and unit B is changed once a cycle and
    the clock runs from the relay passing the "]" of the first answer that
    carries the new value to the first bytes tarvok sends its terminal after,
    and to the bytes that complete the new value's text.

Runs repeat; each figure is the median of the runs, with the range.

  bench/idle_wakeups.py --build NAME=DIR [--build NAME=DIR ...] [--runs 3]
      [--seconds 150] [--pages status,pre-select,comm/util] [--rates 19200,9600]
      [--census SECONDS] [--no-latency]

--census attaches strace -c to each build's status-page tarvok at 19200 baud
after the window and prints the system calls of that many seconds.
"""
import os
import statistics
import subprocess
import sys
import time

from outside import arguments, proc_figures, strace_summary, summary
from outside.event_loop import EventLoop
from outside.installation import PlainTerminal, Tarvok, installed
from outside.line_answers import answers
from outside.pty_program import PtyProgram

CYCLE_SECONDS = 12
CYCLE_NS = CYCLE_SECONDS * 1_000_000_000
# Values that differ from each other in the units digit and the tenths.
UCA_VALUES = ("11.1", "12.2", "13.3", "14.4", "15.5")
UNITS = (">11/PACOS_", ">12/PACOS_")


class PeriodicWake:
    """bench/periodic_wake: nothing but N wakes a second, the floor."""

    def __init__(self, program, rate):
        self.name = f"only wakes, {rate:g}/s"
        self.process = subprocess.Popen([program, str(rate)])
        self.pid = self.process.pid
        self.terminal = None

    def end(self):
        self.process.terminate()
        self.process.wait()


def start_tarvok(loop, args, build, baud, page, relay=False):
    t = Tarvok(loop, build[1], baud, relay=relay, name=f"idle-{baud}", sim=args.sim)
    t.build = build[0]
    t.wanted_page = page
    return t


def change_uca(latency, value):
    """The same new UCA for both units on every latency installation; the time it was asked."""
    for t in latency:
        for unit in "AB":
            t.sim.command(f"set {unit} UCA {value}")
    return time.monotonic_ns()


def answer_latency(loop, t, value, since_ns, timeout=40):
    """For unit A and unit B, the time from the "]" of the first answer after
    since_ns that carries UCA `value` to the first terminal bytes after it,
    and to the bytes that complete the value's text (us, None where it did
    not come within a second)."""
    hex_tenths = f"{round(float(value) * 10):02X}"
    # curses leaves the tens alone, the same in every value
    shown = value[1:]
    samples = []
    for prefix in UNITS:
        found = []

        def changed():
            for at, text in answers(t.relay.to_program):
                # PACOS: UCF (4), DCF (4), UCA (2) hex digits, UCA in tenths of a dB.
                if at > since_ns and text.startswith(prefix) and text[len(prefix) + 8:len(prefix) + 10] == hex_tenths:
                    found.append(at)
                    return True
            return False

        loop.run_until(changed, timeout, f"an answer with UCA {value}")
        try:
            loop.run_until(lambda: any(at > found[0] for at, _ in t.terminal.chunks), 1, "the update")
        except TimeoutError:
            print(f"  {t.build}: no update within 1 s of {prefix} with UCA {value}", flush=True)
            continue
        mark = next(k for k, (at, _) in enumerate(t.terminal.chunks) if at > found[0])
        first = t.terminal.chunks[mark][0]
        try:
            done = t.terminal.wait_for(shown, mark, 1)
        except TimeoutError:
            print(f"  {t.build}: {value} not on the terminal within 1 s of {prefix}", flush=True)
            done = None
        samples.append(((first - found[0]) / 1e3, (done - found[0]) / 1e3 if done else None))
    return samples


def floor_samples(loop, cat, count):
    """The same two pty hops and wakes with no work between them: one byte
    written to `cat` on a raw pty until it comes back (us)."""
    result = []
    for _ in range(count):
        mark = cat.mark()
        sent = cat.press(b"x")
        loop.run_until(lambda: cat.mark() > mark, 2, "the byte back from cat")
        result.append((cat.chunks[mark][0] - sent) / 1e3)
        loop.run_for(0.01)
    return result


def one_run(args, loop, results):
    tarvoks, idle, latency, cat = [], [], [], None
    try:
        for build in args.build:
            for baud in args.rates:
                for page in args.pages:
                    tarvoks.append(start_tarvok(loop, args, build, baud, page))
            if args.latency:
                latency.append(start_tarvok(loop, args, build, 19200, "status", relay=True))
        idle += [PlainTerminal(loop, name, 19200) for name in ("tio", "picocom") if installed(name)]
        if os.access(args.floor, os.X_OK):
            idle += [PeriodicWake(args.floor, rate) for rate in args.floor_rates]
        if latency:
            cat = PtyProgram(loop, ["cat"], latency[0].folder, raw=True)
        for t in tarvoks + latency:
            t.start_up(timeout=60)
            t.open_page(t.wanted_page, timeout=60)
        loop.run_for(CYCLE_SECONDS + 2)  # a whole cycle of the page: its once-reads are over
        everyone = [(f"tarvok {t.build}", t.page, t.baud, t) for t in tarvoks]
        everyone += [(f"tarvok-sim beside tarvok {t.build}", t.page, t.baud, t.sim) for t in tarvoks]
        everyone += [(i.name, "-", "-", i) for i in idle]
        before = {id(p): proc_figures.CpuSample(p.pid) for _, _, _, p in everyone}
        start_ns = time.monotonic_ns()
        lat, floor = {t.build: [] for t in latency}, []
        n = 0
        # Whole poll cycles: wake-ups come in bursts at the turns, and a part
        # cycle would weigh its turns unevenly.
        end = time.monotonic() + max(1, args.seconds // CYCLE_SECONDS) * CYCLE_SECONDS
        while time.monotonic() < end:
            if latency and time.monotonic() < end - CYCLE_SECONDS - 2:
                value = UCA_VALUES[n % len(UCA_VALUES)]
                n += 1
                asked = change_uca(latency, value)
                for t in latency:
                    lat[t.build] += answer_latency(loop, t, value, asked)
                floor += floor_samples(loop, cat, 10)
            else:
                loop.run_for(min(1.0, max(0.0, end - time.monotonic())))
        end_ns = time.monotonic_ns()
        seconds = (end_ns - start_ns) / 1e9
        subprocess.run(["sync"])
        first_sim = f"tarvok-sim beside tarvok {args.build[0][0]}"
        for name, page, baud, p in everyone:
            after = proc_figures.CpuSample(p.pid)
            stat, sched, wakeups = proc_figures.cpu_between(before[id(p)], after, seconds)
            r = results.setdefault((name, page, baud), {"stat": [], "sched": [], "wakeups": [], "involuntary": [],
                                                        "bytes": [], "memory": []})
            r["stat"].append(stat)
            r["sched"].append(sched)
            r["wakeups"].append(wakeups)
            r["involuntary"].append(proc_figures.involuntary_between(before[id(p)], after, seconds))
            terminal = getattr(p, "terminal", None)
            windows = int(seconds // CYCLE_SECONDS) if terminal else 0
            for k in range(windows):
                r["bytes"].append(terminal.bytes_between(start_ns + k * CYCLE_NS, start_ns + (k + 1) * CYCLE_NS))
            r["memory"].append(proc_figures.memory_kb(p.pid))
            sim = name.startswith("tarvok-sim ")
            if page in ("status", "-") and baud in (19200, "-") and not name.startswith("only") \
                    and (not sim or name == first_sim):  # the simulator is the same program for every build
                results[("mappings", "tarvok-sim" if sim else name)] = proc_figures.memory_by_mapping(p.pid)
        for build, samples in lat.items():
            results.setdefault(("latency", f"tarvok {build}"), []).append([a for a, _ in samples])
            results.setdefault(("latency", f"tarvok {build}, the new value complete"), []).append(
                [b for _, b in samples if b is not None])
        if latency:
            results.setdefault(("latency", "floor: a byte through cat on a raw pty"), []).append(floor)
        if args.census:
            for t in tarvoks:
                if t.page == "status" and t.baud == 19200:
                    results.setdefault(("census", t.build), []).append(strace_summary.census(t.pid, args.census))
    finally:
        for p in tarvoks + latency + idle + ([cat] if cat else []):
            p.end()


def p90(values):
    return sorted(values)[max(0, int(len(values) * 0.9) - 1)] if values else float("nan")


def report(args, results, load):
    keys = [k for k in results if k[0] not in ("mappings", "latency", "census")]
    rows = []
    for name, page, baud in keys:
        r = results[(name, page, baud)]
        rows.append([name, page, baud, summary.median_range(r["stat"], "{:.3f}", " %"),
                     summary.median_range(r["sched"], "{:.4f}", " %"), summary.median_range(r["wakeups"], "{:.2f}"),
                     summary.median_range(r["involuntary"], "{:.2f}")])
    window = max(1, args.seconds // CYCLE_SECONDS) * CYCLE_SECONDS
    print(f"\nCPU and wake-ups, {args.runs} runs of {window} s, all programs side by side (one clock tick "
          f"{100.0 / proc_figures.CLOCK_TICKS / window:.3f} % over a window); load average {load}")
    print(summary.table(["program", "page", "baud", "CPU by stat, median (range)", "CPU by schedstat", "wake-ups/s",
                         "of them involuntary"], rows))

    rows = []
    for name, page, baud in keys:
        if results[(name, page, baud)]["bytes"]:
            rows.append([name, page, baud, summary.median_range(results[(name, page, baud)]["bytes"], "{:.0f}")])
    print(f"\nTerminal bytes per 12-s window (a quiet poll cycle), median (range) over every window of every run")
    print(summary.table(["program", "page", "baud", "bytes"], rows))

    rows, seen = [], set()
    for name, page, baud in keys:
        if name in seen or page not in ("status", "-") or baud not in (19200, "-") or name.startswith("only"):
            continue
        seen.add(name)
        mem = results[(name, page, baud)]["memory"]
        fig = lambda k: summary.median_range([m[k] for m in mem], "{:.0f}")
        rows.append([name, fig("rss"), fig("pss"), fig("shared_clean"), fig("shared_dirty"), fig("shared"),
                     fig("private_clean"), fig("private_dirty"), fig("private"), fig("anonymous")])
    print("\nMemory at the window's end (kB, smaps_rollup after a sync), status page at 19200 for tarvok")
    print(summary.table(["program", "Rss", "Pss", "Shared_Clean", "Shared_Dirty", "shared in all", "Private_Clean",
                         "Private_Dirty", "private in all", "Anonymous"], rows))
    for key in results:
        if key[0] == "mappings":
            print(f"\n{key[1]}: resident, private and shared kB by mapping (last run)")
            maps = sorted(results[key].items(), key=lambda kv: -kv[1]["rss"])
            print(summary.table(["mapping", "Rss", "private", "shared", "anonymous"],
                                [[n, v["rss"], v["private"], v["shared"], v["anonymous"]]
                                 for n, v in maps if v["rss"] > 0]))

    rows = []
    for key in results:
        if key[0] == "latency":
            per_run = results[key]
            every = [s for run in per_run for s in run]
            medians = [statistics.median(run) for run in per_run if run]
            rows.append([key[1], len(every), summary.median_range(medians, "{:.0f}", " us"),
                         f"{statistics.median(every):.0f} us" if every else "-", f"{p90(every):.0f} us"])
    if rows:
        print("\nAnswer's \"]\" passed to tarvok -> its first terminal bytes, and the bytes that complete the new "
              "value (status page, 19200 baud)")
        print(summary.table(["program", "samples", "median of the runs' medians (range)", "median of all", "p90"],
                            rows))

    for key in results:
        if key[0] == "census":
            for total, calls in results[key]:
                print(f"\nsystem calls of tarvok {key[1]} in {args.census} s (strace -c): {total} in all; "
                      + ", ".join(f"{n} {name}" for n, name in calls[:10]))


def version(build):
    out = subprocess.run([os.path.join(build, "tarvok"), "--version"], capture_output=True, text=True)
    return (out.stdout or out.stderr).strip().split("\n")[0]


def main():
    p = arguments.parser(__doc__.split("\n\n")[0], named_builds=True)
    p.add_argument("--sim", help="tarvok-sim to use for every build (default: the last build's)")
    p.add_argument("--seconds", type=int, default=150)
    p.add_argument("--pages", default="status,pre-select,comm/util")
    p.add_argument("--rates", default="19200,9600")
    p.add_argument("--census", type=int, default=0)
    p.add_argument("--no-latency", dest="latency", action="store_false")
    p.add_argument("--floor-rates", default="0.75,1.75,3.92",
                   help="wake rates of the floor programs (those tarvok reaches on its pages)")
    args = arguments.checked(p.parse_args())
    args.sim = os.path.abspath(args.sim) if args.sim else os.path.join(args.build[-1][1], "tarvok-sim")
    if not os.access(args.sim, os.X_OK):
        sys.exit(f"no {args.sim}: build first")
    args.floor = os.path.join(args.build[-1][1], "bench", "periodic_wake")
    args.floor_rates = [float(r) for r in args.floor_rates.split(",") if r]
    args.pages = args.pages.split(",")
    args.rates = [int(r) for r in args.rates.split(",")]
    loop = EventLoop()
    results = {}
    loads = []
    print(f"{os.cpu_count()} cores, {os.uname().sysname} {os.uname().release}; builds: "
          + ", ".join(f"{n} = {d} ({version(d)})" for n, d in args.build), flush=True)
    for run in range(1, args.runs + 1):
        loads.append(os.getloadavg())
        one_run(args, loop, results)
        loads.append(os.getloadavg())
        print(f"run {run} done, load average {loads[-1][0]:.1f}", flush=True)
    one_minute = [l[0] for l in loads]
    report(args, results, f"{min(one_minute):.1f} to {max(one_minute):.1f} (1-minute, at each run's start and end)")


if __name__ == "__main__":
    main()
