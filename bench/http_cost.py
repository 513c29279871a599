#!/usr/bin/env python3
"""What the HTTP face costs the polling, measured from outside the process,
beside the build before it in the same run.

Four installations run side by side (each a tarvok-sim --pty --trace at 19200
baud, redundant, and tarvok on it in a pseudo-terminal read here, status page,
with --metrics), so all see the same load:

  before    the build before (--build before=DIR), without --http;
  idle      this build with --http and no client;
  streams   this build with --http and CLIENTS event-stream clients (curl -sN
            each, a process of its own);
  load      this build with --http, for the load below.

Once all are up and a poll cycle has passed, a window of S seconds (whole
12-s cycles) opens. Once a cycle the simulators' UCA and DCA of both units
change (the same for all four), so that the view has events to push. Over
the window, from /proc: CPU (schedstat) and wake-ups (context switches) of
each tarvok; memory (smaps_rollup) at its end; from each simulator's trace,
the time between one poll of a device and the next of the same kind (the poll
cycle) and the gaps between frames; from the metrics file, the time-outs. For
streams, the events in the window (its state's sequence) and what each client
received. Wake-ups per client per event: (wake-ups of streams - of idle) /
(events x clients).

Then, on idle: N requests of /metrics and N of /api/v1/state with curl, each
a new connection, and N more of each over one kept-alive connection; CPU of
one request = (tarvok's CPU in that time - its idle rate x the time) / N.

Then, on load: wrk at RATE requests a second (a delay per request in each of
its connections) on /api/v1/state for 10 s, beginning at a cycle's start: the
frames and time-outs of the loaded cycle against the quiet cycle before it.

  bench/http_cost.py --build before=DIR --build after=DIR [--runs 3]
      [--seconds 120] [--clients 100] [--requests 200] [--rate 1000] [--load-only]

--load-only runs the load alone, on one installation of the last build.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

from outside import arguments, proc_figures, summary
from outside.event_loop import EventLoop
from outside.installation import Tarvok
from outside.simulator_trace import frames, free_port

CYCLE_SECONDS = 12
VALUES = ("11.1", "12.2", "13.3", "14.4", "15.5")


def get(port, path):
    with urllib.request.urlopen(f"http://127.0.0.1:{port}{path}", timeout=10) as r:
        return r.read()


def state(port):
    return json.loads(get(port, "/api/v1/state"))


def timeouts(folder):
    """tarvok_timeouts_total from the metrics file; None before its first write."""
    try:
        with open(os.path.join(folder, "tarvok.prom")) as f:
            for line in f:
                if line.startswith("tarvok_timeouts_total{"):
                    return int(line.split()[-1])
    except FileNotFoundError:
        pass
    return None


def poll_timing(found, first, last):
    """Between the simulator-clock times: the median time from a frame to the
    next of the same text (the poll cycle), the median and largest gap between
    frames, and the frames per 12 s."""
    window = [(t, f) for t, f in found if first <= t <= last]
    cycles, seen = [], {}
    for t, f in window:
        if f in seen:
            cycles.append(t - seen[f])
        seen[f] = t
    gaps = [b[0] - a[0] for a, b in zip(window, window[1:])]
    span = max(1e-9, last - first)
    return {"cycle": summary.median(cycles), "gap": summary.median(gaps), "largest gap": max(gaps, default=0),
            "frames per cycle": len(window) * CYCLE_SECONDS / span}


class StreamClients:
    """curl -sN on the event stream, one process each, each into its own file."""

    def __init__(self, port, count, folder):
        self.files = [os.path.join(folder, f"events-{k}.txt") for k in range(count)]
        self.processes = [subprocess.Popen(["curl", "-sN", "-o", path, f"http://127.0.0.1:{port}/api/v1/events"])
                          for path in self.files]

    def received(self):
        counts = []
        for path in self.files:
            try:
                with open(path, errors="replace") as f:
                    counts.append(sum(1 for line in f if line.startswith("id: ")))
            except FileNotFoundError:
                counts.append(0)
        return counts

    def end(self):
        for p in self.processes:
            p.terminate()
        for p in self.processes:
            p.wait()


def change_values(installations, n):
    value = VALUES[n % len(VALUES)]
    for t in installations:
        for unit in "AB":
            t.sim.command(f"set {unit} UCA {value}")
            t.sim.command(f"set {unit} DCA {value}")


def sim_clock(t):
    """The simulator's trace clock now: the last frame's time plus what has
    passed since its file was written."""
    found = frames(t)
    if not found:
        return 0.0
    mtime = os.path.getmtime(os.path.join(t.folder, f"sim-{t.baud}.err"))
    return found[-1][0] + (time.time() - mtime)


def request_cost(loop, t, port, path, count, keep_alive):
    """tarvok's CPU (ns) of `count` requests less its idle rate, per request."""
    url = f"http://127.0.0.1:{port}{path}"
    rate_ns = t.idle_ns_per_s
    before = proc_figures.run_ns(t.pid)
    started = time.monotonic()
    if keep_alive:
        subprocess.run(["curl", "-s", *["-o", "/dev/null", url] * count], check=True)
    else:
        for _ in range(count):
            subprocess.run(["curl", "-s", "-o", "/dev/null", url], check=True)
    seconds = time.monotonic() - started
    used = proc_figures.run_ns(t.pid) - before
    loop.run_for(0)
    return (used - rate_ns * seconds) / count


def wrk_load(port, rate, seconds, folder):
    """wrk paced to about `rate` requests a second; its requests per second."""
    # Each connection waits `delay` between its requests; two connections more
    # than that delay asks for make up for each request's own time.
    connections = rate // 100 + 2
    script = os.path.join(folder, "pace.lua")
    with open(script, "w") as f:
        f.write(f'wrk.path = "/api/v1/state"\nfunction delay() return {1000 * (connections - 2) // rate} end\n')
    out = subprocess.run(["wrk", "-t", "2", "-c", str(connections), "-d", f"{seconds}s", "-s", script,
                          f"http://127.0.0.1:{port}"], capture_output=True, text=True, check=True).stdout
    m = re.search(r"Requests/sec:\s*([0-9.]+)", out)
    errors = re.search(r"Non-2xx or 3xx responses: (\d+)", out)
    return float(m.group(1)) if m else float("nan"), int(errors.group(1)) if errors else 0


def one_run(args, loop, results):
    before_build, after_build = args.build[0][1], args.build[-1][1]
    ports = {name: free_port() for name in ("idle", "streams", "load")}
    made = []
    clients = None
    scratch = tempfile.mkdtemp(prefix="tarvok-http-cost-")
    try:
        def start(name, build, http):
            extra = ["--metrics", "tarvok.prom"] + (["--http", str(ports[name])] if http else [])
            t = Tarvok(loop, build, 19200, name=f"http-{name}", sim=args.sim, extra=extra, sim_extra=("--trace",))
            t.role = name
            made.append(t)
            return t

        if args.load_only:
            installations = {"load": start("load", after_build, True)}
        else:
            installations = {"before": start("before", before_build, False),
                             "idle": start("idle", after_build, True),
                             "streams": start("streams", after_build, True), "load": start("load", after_build, True)}
        for t in made:
            t.start_up(timeout=60)
        if not args.load_only:
            clients = StreamClients(ports["streams"], args.clients, scratch)
            window(args, loop, results, installations, ports, clients, made)
            clients.end()
            clients = None
            idle = installations["idle"]
            for path in ("/metrics", "/api/v1/state"):
                for keep_alive in (False, True):
                    results.setdefault(("request", path, keep_alive), []).append(
                        request_cost(loop, idle, ports["idle"], path, args.requests, keep_alive))
        else:
            loop.run_for(CYCLE_SECONDS + 2)
        under_load(args, loop, results, installations["load"], ports["load"], scratch)
    finally:
        if clients:
            clients.end()
        for t in made:
            t.end()
        shutil.rmtree(scratch, ignore_errors=True)


def window(args, loop, results, installations, ports, clients, made):
    """The side-by-side window of whole cycles, after one cycle to settle."""
    loop.run_for(CYCLE_SECONDS + 2)
    cycles = max(1, args.seconds // CYCLE_SECONDS)
    first_sequence = state(ports["streams"])["sequence"]
    first_received = clients.received()
    sample = {name: proc_figures.CpuSample(t.pid) for name, t in installations.items()}
    first_timeouts = {name: timeouts(t.folder) for name, t in installations.items()}
    sim_start = {name: sim_clock(t) for name, t in installations.items()}
    started = time.monotonic()
    for n in range(cycles):
        change_values(made, n)
        loop.run_for(CYCLE_SECONDS - (time.monotonic() - started - n * CYCLE_SECONDS))
    seconds = time.monotonic() - started
    subprocess.run(["sync"])
    events = state(ports["streams"])["sequence"] - first_sequence
    received = [b - a for a, b in zip(first_received, clients.received())]
    for name, t in installations.items():
        after = proc_figures.CpuSample(t.pid)
        _, sched, wakeups = proc_figures.cpu_between(sample[name], after, seconds)
        r = results.setdefault(name, {"sched": [], "wakeups": [], "involuntary": [], "memory": [],
                                      "timeouts": [], "timing": []})
        r["sched"].append(sched)
        r["wakeups"].append(wakeups)
        r["involuntary"].append(proc_figures.involuntary_between(sample[name], after, seconds))
        r["memory"].append(proc_figures.memory_kb(t.pid))
        last = timeouts(t.folder)
        r["timeouts"].append(None if last is None or first_timeouts[name] is None else last - first_timeouts[name])
        r["timing"].append(poll_timing(frames(t), sim_start[name], sim_start[name] + seconds))
        t.window_ns = after.ns - sample[name].ns
        t.idle_ns_per_s = (after.ns - sample[name].ns) / seconds
    extra_wakeups = (results["streams"]["wakeups"][-1] - results["idle"]["wakeups"][-1]) * seconds
    results.setdefault("events", []).append(events)
    results.setdefault("per client per event", []).append(extra_wakeups / max(1, events * args.clients))
    results.setdefault("received", []).append((min(received), max(received)))


def under_load(args, loop, results, load, port, scratch):
    """wrk for 10 s from a cycle's start, against the whole cycle before it."""
    # tarvok's cycles keep their phase from the first frame on: the loaded
    # cycle is one whole cycle, set against the whole cycle before it.
    t0 = frames(load)[0][0]
    now = sim_clock(load)
    k = int((now - t0) // CYCLE_SECONDS) + 2
    quiet_start, loaded_start = t0 + CYCLE_SECONDS * (k - 1) - 0.5, t0 + CYCLE_SECONDS * k - 0.5
    loop.run_for(max(0.0, loaded_start - now))
    counters = state(port)["counters"]
    cpu = proc_figures.CpuSample(load.pid)
    rate, bad = wrk_load(port, args.rate, 10, scratch)
    cpu_after = proc_figures.CpuSample(load.pid)
    counters_after = state(port)["counters"]
    loop.run_for(max(0.0, loaded_start + CYCLE_SECONDS + 0.5 - sim_clock(load)))
    found = frames(load)
    quiet = [f for t, f in found if quiet_start <= t < loaded_start]
    loaded = [f for t, f in found if loaded_start <= t < loaded_start + CYCLE_SECONDS]
    sent = counters_after["frames_sent"] - counters["frames_sent"]
    results.setdefault("under load", []).append({
        "rate": rate, "non-2xx": bad,
        "cpu": proc_figures.cpu_between(cpu, cpu_after, 10)[1],
        "quiet frames": len(quiet), "loaded frames": len(loaded), "same frames": sorted(quiet) == sorted(loaded),
        "answered": f"{counters_after['answers_received'] - counters['answers_received']} of {sent}",
        "timeouts": counters_after["timeouts"] - counters["timeouts"],
        "quiet": poll_timing(found, quiet_start, loaded_start),
        "loaded": poll_timing(found, loaded_start, loaded_start + CYCLE_SECONDS),
    })


def report(args, results, load):
    if not args.load_only:
        report_window(args, results, load)
    report_load(results)


def report_window(args, results, load):
    window = max(1, args.seconds // CYCLE_SECONDS) * CYCLE_SECONDS
    print(f"\nPolling beside the face: {args.runs} runs of {window} s side by side, medians (range); "
          f"load average {load}")
    rows = []
    for name in ("before", "idle", "streams", "load"):
        r = results[name]
        timing = r["timing"]
        fig = lambda key, fmt: summary.median_range([x[key] for x in timing], fmt)
        rows.append([name, summary.median_range(r["sched"], "{:.4f}", " %"), summary.median_range(r["wakeups"], "{:.2f}"),
                     summary.median_range(r["involuntary"], "{:.2f}"),
                     summary.median_range([m["rss"] for m in r["memory"]], "{:.0f}"),
                     summary.median_range([m["private"] for m in r["memory"]], "{:.0f}"),
                     ", ".join(str(x) for x in r["timeouts"]), fig("cycle", "{:.3f}"), fig("gap", "{:.4f}"),
                     fig("largest gap", "{:.3f}"), fig("frames per cycle", "{:.1f}")])
    print(summary.table(["tarvok", "CPU (schedstat)", "wake-ups/s", "involuntary/s", "Rss kB", "private kB",
                         "time-outs", "poll cycle s", "median gap s", "largest gap s", "frames per 12 s"], rows))
    low, high = zip(*results["received"])
    print(f"\n{args.clients} event-stream clients: {summary.median_range(results['events'], '{:.0f}')} events in a window; "
          f"each client received from {min(low)} to {max(high)}; wake-ups per client per event "
          f"{summary.median_range(results['per client per event'], '{:.4f}')}")
    for name in ("streams",):
        extra_private = [s["private"] - i["private"] for s, i in zip(results[name]["memory"], results["idle"]["memory"])]
        extra_rss = [s["rss"] - i["rss"] for s, i in zip(results[name]["memory"], results["idle"]["memory"])]
        print(f"memory with the clients, beyond idle: private {summary.median_range(extra_private, '{:.0f}', ' kB')}, "
              f"Rss {summary.median_range(extra_rss, '{:.0f}', ' kB')}")
    rows = [[path, "kept alive" if keep else "new connection each",
             summary.median_range([v / 1e3 for v in results[("request", path, keep)]], "{:.0f}", " us")]
            for path in ("/metrics", "/api/v1/state") for keep in (False, True)]
    print(f"\nCPU of one request ({args.requests} of each with curl, less the idle rate)")
    print(summary.table(["path", "connection", "tarvok CPU per request"], rows))


def report_load(results):
    rows = []
    for k, r in enumerate(results["under load"], 1):
        rows.append([k, f"{r['rate']:.0f}", r["non-2xx"], f"{r['cpu']:.2f} %", r["quiet frames"], r["loaded frames"],
                     "yes" if r["same frames"] else "NO", r["answered"], r["timeouts"],
                     f"{r['quiet']['largest gap']:.3f}", f"{r['loaded']['largest gap']:.3f}"])
    print(f"\nwrk on /api/v1/state for 10 s from a cycle's start, the loaded cycle against the quiet one before it")
    print(summary.table(["run", "requests/s", "non-2xx", "tarvok CPU", "frames, quiet cycle", "frames, loaded cycle",
                         "the same frames", "answers during the load", "time-outs", "largest gap quiet s",
                         "largest gap loaded s"], rows))


def main():
    p = arguments.parser(__doc__.split("\n\n")[0], named_builds=True)
    p.add_argument("--sim", help="tarvok-sim to use for every build (default: the last build's)")
    p.add_argument("--seconds", type=int, default=120)
    p.add_argument("--clients", type=int, default=100)
    p.add_argument("--requests", type=int, default=200)
    p.add_argument("--rate", type=int, default=1000)
    p.add_argument("--load-only", action="store_true", help="only the last part: wrk beside one installation")
    args = arguments.checked(p.parse_args())
    if len(args.build) != 2:
        sys.exit("give two builds: --build before=DIR --build after=DIR")
    for program in ("curl", "wrk"):
        if not shutil.which(program):
            sys.exit(f"no {program}: apt-get install {program}")
    args.sim = os.path.abspath(args.sim) if args.sim else os.path.join(args.build[-1][1], "tarvok-sim")
    loop = EventLoop()
    results, loads = {}, []
    print(f"{os.cpu_count()} cores, {os.uname().sysname} {os.uname().release}; builds: "
          + ", ".join(f"{n} = {d}" for n, d in args.build), flush=True)
    for run in range(1, args.runs + 1):
        loads.append(os.getloadavg()[0])
        one_run(args, loop, results)
        loads.append(os.getloadavg()[0])
        print(f"run {run} done, load average {loads[-1]:.1f}", flush=True)
    report(args, results, f"{min(loads):.1f} to {max(loads):.1f}")


if __name__ == "__main__":
    main()
