#!/usr/bin/env python3
"""What a long fault history costs the real program, seen from outside: with a
tarvok.flt of 100,000 entries and with an empty one, the start-up (time from
the key that ends the splash to the status page on the terminal, CPU used up
to then, time of the first frame on the line), the memory after start-up,
and the recording of one new fault injected at the simulator (`fault A HPA
on`): tarvok's CPU in the second around the file's replacement less the
same second's share of quiet polling, and the calls that wrote the file
(strace -ttt -T -y, in a separate pass).

  bench/fault_history_cost.py [--build DIR] [--runs 3] [--faults 2] [--entries 100000]
"""
import os
import shutil
import signal
import subprocess
import sys
import time

from outside import arguments, proc_figures, strace_summary, summary
from outside.event_loop import EventLoop
from outside.fault_history import history
from outside.installation import Tarvok

SAMPLE_SECONDS = 0.005
AROUND_SECONDS = 0.5  # either side of the file's replacement
QUIET_SECONDS = 12    # one poll cycle of quiet polling for the baseline
RECORD_TIMEOUT = 40


def file_identity(folder):
    try:
        s = os.stat(os.path.join(folder, "tarvok.flt"))
        return (s.st_ino, s.st_size)
    except FileNotFoundError:
        return None


def record_one_fault(loop, t):
    """tarvok's CPU ns for one recorded fault beyond quiet polling, and the
    file's size after it."""
    start = proc_figures.run_ns(t.pid)
    loop.run_for(QUIET_SECONDS)
    quiet_ns_per_s = (proc_figures.run_ns(t.pid) - start) / QUIET_SECONDS
    before = file_identity(t.folder)
    t.sim.command("fault A HPA on")
    samples = []  # (monotonic s, run ns)
    changed_at = None
    deadline = time.monotonic() + RECORD_TIMEOUT
    while changed_at is None or time.monotonic() < changed_at + AROUND_SECONDS:
        if time.monotonic() > deadline:
            raise TimeoutError("tarvok did not rewrite tarvok.flt after the fault")
        loop.run_for(SAMPLE_SECONDS)
        samples.append((time.monotonic(), proc_figures.run_ns(t.pid)))
        if changed_at is None and file_identity(t.folder) != before:
            changed_at = samples[-1][0]
    inside = [ns for at, ns in samples if changed_at - AROUND_SECONDS <= at]
    window_ns = inside[-1] - inside[0]
    t.sim.command("fault A HPA off")
    loop.run_for(QUIET_SECONDS)  # the fault is cleared at the next fault read: ready to be recorded again
    return window_ns - quiet_ns_per_s * 2 * AROUND_SECONDS, file_identity(t.folder)[1]


def strace_one_fault(loop, t, trace_path):
    """The calls on tarvok.flt(.tmp) while one fault is recorded."""
    tracer = subprocess.Popen(["strace", "-f", "-ttt", "-T", "-y", "-e", "trace=" + strace_summary.CALLS,
                               "-o", trace_path, "-p", str(t.pid)],
                              stderr=subprocess.DEVNULL)
    try:
        loop.run_for(1.0)
        before = file_identity(t.folder)
        t.sim.command("fault A HPA on")
        loop.run_until(lambda: file_identity(t.folder) != before, RECORD_TIMEOUT, "tarvok.flt rewritten")
        loop.run_for(1.0)
    finally:
        tracer.send_signal(signal.SIGINT)
        tracer.wait()
    calls = strace_summary.calls_in(trace_path, t.folder, "tarvok.flt")
    os.remove(trace_path)
    return calls


def main():
    p = arguments.parser(__doc__.split("\n\n")[0])
    p.add_argument("--faults", type=int, default=2, help="faults recorded per run (2)")
    p.add_argument("--entries", type=int, default=100000, help="entries of the long history (100000)")
    args = arguments.checked(p.parse_args())
    loop = EventLoop()
    histories = {"empty": "", f"{args.entries}": history(args.entries)}
    figures = {name: {} for name in histories}
    traces = {}

    def add(name, key, value):
        figures[name].setdefault(key, []).append(value)

    for run in range(1, args.runs + 1):
        for name, text in histories.items():
            t = Tarvok(loop, args.build, 19200, relay=True, history=text, name="flt")
            try:
                t.start_up(timed_key=True)
                times = t.times
                add(name, "exec to question, ms", (times["question"] - times["exec"]) / 1e6)
                add(name, "splash key to status page, ms", (times["status page"] - times["splash key"]) / 1e6)
                add(name, "CPU exec to status page, ms", t.cpu_at_status_page.ns / 1e6)
                loop.run_until(lambda: t.relay.to_device, 5, "the first frame")
                add(name, "status page to first frame, ms", (t.relay.to_device[0][0] - times["status page"]) / 1e6)
                loop.run_for(3)
                memory = proc_figures.memory_kb(t.pid)
                add(name, "Rss after start-up, kB", memory["rss"])
                add(name, "private after start-up, kB", memory["private"])
                for _ in range(args.faults):
                    cpu_ns, size = record_one_fault(loop, t)
                    add(name, "CPU of one recorded fault, ms", cpu_ns / 1e6)
                    add(name, "tarvok.flt after it, bytes", size)
                if run == 1 and shutil.which("strace"):
                    traces[name] = strace_one_fault(loop, t, t.folder + ".strace")
            finally:
                t.end()
        print(f"run {run}: " + "; ".join(f"{n}: " + ", ".join(f"{k} {v[-1]:.1f}" for k, v in f.items())
                                        for n, f in figures.items()), flush=True)
    print(f"\nmedian (range) of {args.runs} runs ({args.faults} faults each); load average {os.getloadavg()}")
    keys = list(figures["empty"])
    print(summary.table(["", "empty history", f"{args.entries} entries"],
                        [[k] + [summary.median_range(figures[n][k], "{:.1f}") for n in histories] for k in keys]))
    for name, calls in traces.items():
        print(f"\nrecording one fault, {name} history (strace -T; its own stops slow every call):")
        rows = [[call, n, b or "", f"{s * 1e3:.2f} ms"] for call, (n, b, s) in strace_summary.describe(calls).items()]
        print(summary.table(["call on tarvok.flt / .tmp", "calls", "bytes", "time in the calls"], rows))


if __name__ == "__main__":
    sys.exit(main())
