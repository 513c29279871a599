#!/usr/bin/env python3
"""How long a command over HTTP takes, from the request to its reply, and
that the poll cycle keeps its time while commands come.

One redundant installation (tarvok-sim --pty --trace at BAUD and tarvok on it
in a pseudo-terminal read here, with --http and an operator's token) per
rate. Once a poll cycle has passed, N commands go one after another, each at
a random moment of the cycle: unit B's DCF, between two values, so that each
is a real change. For each: the time from sending the request to the whole
reply, with its status. From the simulator's trace: the poll cycle (the time
from a frame to the next of the same text) over the window, and the largest
gap between frames; the same over as long a window without commands after
it.

A command waits for the exchange out (a poll, up to its answer time) and then
for its own answer; at 300 baud both are longer.

  bench/http_command_time.py [--build build] [--runs 1] [--commands 20] [--baud 9600 --baud 300]
"""
import json
import os
import random
import subprocess
import threading
import time
import urllib.request

from outside import arguments, summary
from outside.event_loop import EventLoop
from outside.installation import Tarvok
from outside.simulator_trace import frames, free_port

VALUES = ("11900.000", "11950.000")


def poll_timing(found):
    """Median time from a poll frame to the next of the same text, and the largest gap between frames."""
    polls = [(t, f) for t, f in found if "DCF_" not in f]
    cycles, seen = [], {}
    for t, f in polls:
        if f in seen:
            cycles.append(t - seen[f])
        seen[f] = t
    gaps = [b[0] - a[0] for a, b in zip(found, found[1:])]
    return summary.median(cycles), max(gaps, default=0.0)


def command(loop, port, token, value):
    """(seconds, status) of one command, the loop turning (and the pty read) while it waits."""
    outcome = {}

    def send():
        request = urllib.request.Request(
            f"http://127.0.0.1:{port}/api/v1/devices/B/fields/DCF", method="POST",
            data=json.dumps({"value": value}).encode(), headers={"Authorization": f"Bearer {token}"})
        started = time.monotonic()
        try:
            with urllib.request.urlopen(request, timeout=60) as r:
                r.read()
                outcome["status"] = r.status
        except urllib.error.HTTPError as e:
            outcome["status"] = e.code
        outcome["seconds"] = time.monotonic() - started

    worker = threading.Thread(target=send)
    worker.start()
    loop.run_until(lambda: "seconds" in outcome, 70, "a command's reply")
    worker.join()
    return outcome["seconds"], outcome["status"]


def one_run(args, loop, baud, results):
    port = free_port()
    token = {}

    def make_token(folder):
        token["value"] = subprocess.run([os.path.join(args.build, "tarvok"), "--new-token", "bench", "operator"],
                                        cwd=folder, capture_output=True, text=True, check=True).stdout.strip()

    t = Tarvok(loop, args.build, baud, name=f"command-{baud}", extra=["--http", str(port)], sim_extra=("--trace",),
               prepare=make_token)
    try:
        t.start_up()
        loop.run_for(13 if baud > 1200 else 40)  # a whole cycle: every device answered once
        first = len(frames(t))
        started = time.monotonic()
        times, statuses = [], []
        for n in range(args.commands):
            loop.run_for(random.uniform(0.5, 4.0))
            seconds, status = command(loop, port, token["value"], VALUES[n % 2])
            times.append(seconds)
            statuses.append(status)
        busy = len(frames(t))
        loop.run_for(time.monotonic() - started)  # as long again without a command
        found = frames(t)
        cycle, gap = poll_timing(found[first:busy])
        quiet_cycle, quiet_gap = poll_timing(found[busy:])
        results.setdefault(baud, []).append({"times": times, "statuses": statuses, "cycle": cycle, "gap": gap,
                                             "quiet cycle": quiet_cycle, "quiet gap": quiet_gap})
    finally:
        t.end()


def main():
    p = arguments.parser(__doc__.split("\n\n")[0], runs=1)
    p.add_argument("--commands", type=int, default=20)
    p.add_argument("--baud", type=int, action="append", help="line rates (9600 and 300)")
    args = arguments.checked(p.parse_args())
    rates = args.baud or [9600, 300]
    loop = EventLoop()
    results = {}
    for _ in range(args.runs):
        for baud in rates:
            one_run(args, loop, baud, results)
    rows = []
    for baud in rates:
        runs = results[baud]
        times = [s for r in runs for s in r["times"]]
        statuses = sorted({s for r in runs for s in r["statuses"]})
        rows.append([baud, len(times), ", ".join(map(str, statuses)), f"{min(times):.3f} s",
                     f"{summary.median(times):.3f} s", f"{max(times):.3f} s",
                     summary.median_range([r["cycle"] for r in runs], unit=" s"),
                     summary.median_range([r["quiet cycle"] for r in runs], unit=" s"),
                     summary.median_range([r["gap"] for r in runs], unit=" s"),
                     summary.median_range([r["quiet gap"] for r in runs], unit=" s")])
    print(summary.table(["baud", "commands", "statuses", "fastest", "median", "slowest", "poll cycle",
                         "without commands", "largest gap between frames", "without commands"], rows))


if __name__ == "__main__":
    main()
