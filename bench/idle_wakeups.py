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
    /proc/PID/schedstat (ns), as a share of one core;
  - wake-ups: voluntary + nonvoluntary context switches from /proc/PID/status;
  - terminal bytes: what the recorder received, per 12-s window (one quiet
    poll cycle at 9600 and 19200 baud);
  - memory at the window's end: /proc/PID/smaps_rollup (Rss, Pss,
    Shared_Clean, Private_Clean, Private_Dirty) after a sync, so that a build
    just written is not counted as dirty file pages;
  - answer to screen: for each build one more tarvok (status page, 19200 baud)
    whose line goes through a relay here that notes when each byte was passed
    on; the simulator's UCA of unit A and unit B is changed once a cycle and
    the clock runs from the relay passing the "]" of the first answer that
    carries the new value to the first bytes tarvok sends its terminal after.

Runs repeat; each figure is the median of the runs, with the range.

  bench/idle_wakeups.py --build NAME=DIR [--build NAME=DIR ...] [--runs 3]
      [--seconds 150] [--pages status,pre-select,comm/util] [--rates 19200,9600]
      [--census SECONDS] [--no-latency]

--census attaches strace -c to each build's status-page tarvok at 19200 baud
after the window and prints the system calls of that many seconds.
"""
import argparse
import errno
import fcntl
import os
import pty
import re
import selectors
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time
import tty

TERM = "xterm-256color"
KEYS = {"F1": b"\x1bOP", "F2": b"\x1bOQ", "F3": b"\x1bOR", "Enter": b"\r", "Space": b" "}
PAGE_KEYS = {"status": "F1", "pre-select": "F2", "comm/util": "F3"}
# The word of each page's title that no other page has: curses rewrites only
# what changed, so a whole title need not come as one run of text.
PAGE_TITLES = {"status": b"STATUS", "pre-select": b"PRE-SELECT", "comm/util": b"COMM/UTIL"}
RATE_INDEX = {19200: 6, 9600: 0}
CYCLE_SECONDS = 12
CLK_TCK = os.sysconf("SC_CLK_TCK")
# Values that differ from each other in the units digit and the tenths.
UCA_VALUES = ("11.1", "12.2", "13.3", "14.4", "15.5")


_ESCAPES = re.compile(rb"\x1b(\[[0-9;?]*[ -/]*[@-~]|[()][0-9A-Za-z]|[=>78M])")


def printable(data):
    """The text a terminal was sent, its escape sequences left out."""
    return _ESCAPES.sub(b"", data)


class Loop:
    """One thread, every descriptor in one selector."""

    def __init__(self):
        self._selector = selectors.DefaultSelector()
        self._turns = []

    def watch(self, fd, on_ready):
        self._selector.register(fd, selectors.EVENT_READ, on_ready)

    def forget(self, fd):
        try:
            self._selector.unregister(fd)
        except (KeyError, ValueError):
            pass

    def every_turn(self, action):
        self._turns.append(action)

    def stop_turning(self, action):
        self._turns.remove(action)

    def run_for(self, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self._turn(min(0.05, max(0.0, end - time.monotonic())))

    def run_until(self, done, timeout, what):
        end = time.monotonic() + timeout
        while not done():
            if time.monotonic() >= end:
                raise TimeoutError(f"timed out waiting for {what}")
            self._turn(0.05)

    def _turn(self, timeout):
        for key, _ in self._selector.select(timeout):
            key.data(key.fd)
        for action in self._turns:
            action()


class Recorder:
    """A program on a pseudo-terminal of its own: every byte it sends its
    terminal is kept with the time it arrived."""

    def __init__(self, loop, argv, cwd, rows=30, columns=80):
        self._loop = loop
        self.master, slave = pty.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        env = dict(os.environ, TERM=TERM, LINES=str(rows), COLUMNS=str(columns))
        self.process = subprocess.Popen(argv, cwd=cwd, env=env, stdin=slave, stdout=slave, stderr=slave,
                                        preexec_fn=self._take_terminal, close_fds=True)
        os.close(slave)
        self.pid = self.process.pid
        self.chunks = []  # (monotonic ns, bytes)
        loop.watch(self.master, self._read)

    @staticmethod
    def _take_terminal():
        os.setsid()
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)

    def _read(self, fd):
        try:
            data = os.read(fd, 65536)
        except OSError as e:
            if e.errno != errno.EIO:
                raise
            data = b""
        if not data:
            self._loop.forget(fd)
            return
        self.chunks.append((time.monotonic_ns(), data))

    def mark(self):
        return len(self.chunks)

    def wait_for(self, text, since, timeout):
        self._loop.run_until(lambda: text in printable(b"".join(d for _, d in self.chunks[since:])), timeout,
                             f"{text!r} on the terminal of pid {self.pid}")

    def press(self, key):
        os.write(self.master, KEYS[key])

    def bytes_between(self, start_ns, end_ns):
        return sum(len(d) for t, d in self.chunks if start_ns <= t < end_ns)

    def end(self):
        if self.process.poll() is None:
            try:
                os.killpg(self.pid, signal.SIGHUP)
            except ProcessLookupError:
                pass
            try:
                self._loop.run_until(lambda: self.process.poll() is not None, 10, f"pid {self.pid} to end")
            except TimeoutError:
                self.process.kill()
                self.process.wait()
        self._loop.forget(self.master)
        os.close(self.master)


class Simulator:
    """tarvok-sim --pty at a rate; control commands go to its standard input."""

    def __init__(self, sim_path, folder, baud):
        self._out = open(os.path.join(folder, "sim.out"), "w+")
        self.process = subprocess.Popen([sim_path, "--pty", "--baud", str(baud)], cwd=folder, stdin=subprocess.PIPE,
                                        stdout=self._out, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while True:
            self._out.seek(0)
            line = self._out.readline()
            if line.endswith("\n"):
                self.pty = line.strip()
                break
            if time.monotonic() > deadline:
                raise TimeoutError("tarvok-sim printed no pty")
            time.sleep(0.02)

    def command(self, text):
        self.process.stdin.write((text + "\n").encode())
        self.process.stdin.flush()

    def end(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait()
        self._out.close()


class LineRelay:
    """The line cut open: tarvok gets a pty of this relay's, and every byte
    goes on to or from the simulator's pty with the time it went through. The
    rate and PARODD tarvok sets on its end are copied to the simulator's end,
    where tarvok-sim reads them."""

    _LINE_FLAGS = termios.CSIZE | termios.PARENB | termios.PARODD | termios.CSTOPB

    def __init__(self, loop, device_pty):
        self._loop = loop
        self.program_side, self._slave = os.openpty()
        self.port = os.ttyname(self._slave)
        self._device = os.open(device_pty, os.O_RDWR | os.O_NOCTTY)
        tty.setraw(self._device)
        tty.setraw(self._slave)
        self._settings = None
        self.to_program = []  # (monotonic ns after it was passed on, bytes)
        loop.watch(self.program_side, lambda fd: os.write(self._device, os.read(fd, 4096)))
        loop.watch(self._device, self._from_device)
        loop.every_turn(self._copy_line_settings)

    def _from_device(self, fd):
        data = os.read(fd, 4096)
        os.write(self.program_side, data)
        self.to_program.append((time.monotonic_ns(), data))

    def _copy_line_settings(self):
        settings = termios.tcgetattr(self._slave)
        wanted = (settings[2] & self._LINE_FLAGS, settings[4], settings[5])
        if wanted == self._settings:
            return
        self._settings = wanted
        device = termios.tcgetattr(self._device)
        device[2] = (device[2] & ~self._LINE_FLAGS) | wanted[0]
        device[4], device[5] = wanted[1], wanted[2]
        termios.tcsetattr(self._device, termios.TCSANOW, device)

    def answers(self):
        """(time the "]" was passed on, text) of every answer so far, bit 7 dropped."""
        result, text = [], bytearray()
        for at, data in self.to_program:
            for b in data:
                text.append(b & 0x7F)
                if b & 0x7F == ord("]"):
                    result.append((at, bytes(text)))
                    text.clear()
        return result

    def close(self):
        self._loop.stop_turning(self._copy_line_settings)
        self._loop.forget(self.program_side)
        self._loop.forget(self._device)
        for fd in (self.program_side, self._slave, self._device):
            os.close(fd)


class Tarvok:
    """tarvok-sim and tarvok on it, in a scratch folder of their own."""

    def __init__(self, loop, build, sim_path, baud, page, relay=False):
        self.build, self.baud, self.page = build, baud, page
        self.folder = tempfile.mkdtemp(prefix=f"tarvok-idle-{baud}-")
        with open(os.path.join(self.folder, "tarvok.ini"), "w") as f:
            f.write(f"redundant_flag = 1\nuser_addr = 10\ncom_port = 0\nuser_br = {RATE_INDEX[baud]}\n"
                    "user_ps = 0\ndisplay_type = 0\n")
        self.sim = Simulator(sim_path, self.folder, baud)
        self.relay = LineRelay(loop, self.sim.pty) if relay else None
        port = self.relay.port if relay else self.sim.pty
        self.terminal = Recorder(loop, [os.path.join(build[1], "tarvok"), "--port", port], self.folder)
        self.pid = self.terminal.pid

    def open(self, timeout=60):
        t = self.terminal
        t.wait_for(b"initialization", 0, timeout)
        mark = t.mark()
        t.press("Enter")
        t.wait_for(b"Strike", mark, timeout)
        mark = t.mark()
        t.press("Space")
        t.wait_for(PAGE_TITLES["status"], mark, timeout)
        if self.page != "status":
            mark = t.mark()
            t.press(PAGE_KEYS[self.page])
            t.wait_for(PAGE_TITLES[self.page], mark, timeout)

    def end(self):
        self.terminal.end()
        if self.relay:
            self.relay.close()
        self.sim.end()
        shutil.rmtree(self.folder, ignore_errors=True)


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


class IdleTerminal:
    """tio or picocom on a pty whose other end nobody writes to."""

    def __init__(self, loop, name, argv_of):
        self.name = name
        self._line_master, line_slave = os.openpty()
        path = os.ttyname(line_slave)
        self._line_slave = line_slave  # kept open, so the line stays
        self.folder = tempfile.mkdtemp(prefix=f"tarvok-idle-{name}-")
        self.terminal = Recorder(loop, argv_of(path), self.folder)
        self.pid = self.terminal.pid

    def end(self):
        self.terminal.end()
        os.close(self._line_master)
        os.close(self._line_slave)
        shutil.rmtree(self.folder, ignore_errors=True)


def proc_sample(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])  # utime, stime (fields 14, 15)
    with open(f"/proc/{pid}/schedstat") as f:
        run_ns = int(f.read().split()[0])
    switches = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                switches[line.split(":")[0]] = int(line.split()[1])
    return ticks, run_ns, switches["voluntary_ctxt_switches"], switches["nonvoluntary_ctxt_switches"]


def memory_of(pid):
    figures = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            m = re.match(r"(\w+):\s+(\d+) kB", line)
            if m:
                figures[m.group(1)] = int(m.group(2))
    return figures


def mappings_of(pid):
    """kB resident and private by mapped file (anonymous memory by its kind)."""
    rows, name = {}, "?"
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            head = re.match(r"[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)", line)
            if head:
                name = head.group(1) or "[anonymous]"
                rows.setdefault(name, {"Rss": 0, "Private": 0, "Anonymous": 0})
                continue
            m = re.match(r"(Rss|Private_Clean|Private_Dirty|Anonymous):\s+(\d+) kB", line)
            if m:
                key = "Private" if m.group(1).startswith("Private") else m.group(1)
                rows[name][key] += int(m.group(2))
    return rows


def change_uca(latency, value):
    """The same new UCA for both units on every latency installation; the time it was asked."""
    for t in latency:
        for unit in "AB":
            t.sim.command(f"set {unit} UCA {value}")
    return time.monotonic_ns()


def answer_latency(loop, t, value, since_ns, timeout=40):
    """For unit A and unit B, the time from the "]" of the first answer after
    since_ns that carries UCA `value` to the first terminal bytes after it (us)."""
    hex_tenths = f"{round(float(value) * 10):02X}".encode()
    samples = []
    for prefix in (b">11/PACOS_", b">12/PACOS_"):
        found = []

        def changed():
            for at, text in t.relay.answers():
                # PACOS: UCF (4), DCF (4), UCA (2) hex digits, UCA in tenths of a dB.
                if at > since_ns and text.startswith(prefix) and text[len(prefix) + 8:len(prefix) + 10] == hex_tenths:
                    found.append(at)
                    return True
            return False

        loop.run_until(changed, timeout, f"an answer with UCA {value}")
        try:
            loop.run_until(lambda: any(ts > found[0] for ts, _ in t.terminal.chunks), 1, "the update")
        except TimeoutError:
            print(f"  {t.build[0]}: no update within 1 s of {prefix.decode()} with UCA {value}", flush=True)
            continue
        first = next(ts for ts, _ in t.terminal.chunks if ts > found[0])
        samples.append((first - found[0]) / 1e3)
    return samples


class Echo:
    """cat on a raw pty: a byte written to it comes back through two pty hops
    and two wakes, with no work between them; the floor under the latency."""

    def __init__(self, loop):
        self._loop = loop
        self.master, slave = pty.openpty()
        tty.setraw(slave)
        self.process = subprocess.Popen(["cat"], stdin=slave, stdout=slave, stderr=subprocess.DEVNULL)
        os.close(slave)
        self.back = []
        loop.watch(self.master, lambda fd: self.back.append((time.monotonic_ns(), os.read(fd, 64))))

    def samples(self, count):
        result = []
        for _ in range(count):
            mark = len(self.back)
            sent = time.monotonic_ns()
            os.write(self.master, b"x")
            self._loop.run_until(lambda: len(self.back) > mark, 2, "the byte back from cat")
            result.append((self.back[mark][0] - sent) / 1e3)
            self._loop.run_for(0.01)
        return result

    def end(self):
        self.process.terminate()
        self.process.wait()
        self._loop.forget(self.master)
        os.close(self.master)


def census(pid, seconds):
    """strace -c of a running program: (calls in all, [(calls, name)] largest first)."""
    out = subprocess.run(["timeout", "-s", "INT", str(seconds), "strace", "-c", "-f", "-p", str(pid)],
                         capture_output=True, text=True).stderr
    calls, total = [], 0
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 5 and parts[0][0].isdigit() and not line.strip().startswith("100.00"):
            name = parts[-1]
            count = int(parts[3])
            calls.append((count, name))
        if parts and parts[-1] == "total" and len(parts) >= 5:
            total = int(parts[3])  # % time, seconds, usecs/call, calls, [errors,] total
    calls.sort(reverse=True)
    return total, calls


def median_range(values, fmt):
    if not values:
        return "-"
    med = statistics.median(values)
    if len(values) == 1:
        return fmt.format(med)
    return f"{fmt.format(med)} ({fmt.format(min(values))} to {fmt.format(max(values))})"


def table(headers, rows):
    widths = [max(len(str(r[i])) for r in [headers] + rows) for i in range(len(headers))]
    line = lambda r: "| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |"
    return "\n".join([line(headers), "|" + "|".join("-" * (w + 2) for w in widths) + "|"] + [line(r) for r in rows])


def one_run(args, loop, results):
    tarvoks, idle, latency, echo = [], [], [], None
    try:
        for build in args.build:
            for baud in args.rates:
                for page in args.pages:
                    tarvoks.append(Tarvok(loop, build, args.sim, baud, page))
            if args.latency:
                latency.append(Tarvok(loop, build, args.sim, 19200, "status", relay=True))
        if shutil.which("tio"):
            idle.append(IdleTerminal(loop, "tio", lambda p: ["tio", "-b", "19200", p]))
        if shutil.which("picocom"):
            idle.append(IdleTerminal(loop, "picocom", lambda p: ["picocom", "-q", "-b", "19200", p]))
        if os.access(args.floor, os.X_OK):
            idle += [PeriodicWake(args.floor, rate) for rate in args.floor_rates]
        if latency:
            echo = Echo(loop)
        for t in tarvoks + latency:
            t.open()
        loop.run_for(CYCLE_SECONDS + 2)  # a whole cycle of the page: its once-reads are over
        everyone = [(f"tarvok {t.build[0]}", t.page, t.baud, t) for t in tarvoks]
        everyone += [(i.name, "-", "-", i) for i in idle]
        before = {id(p): proc_sample(p.pid) for _, _, _, p in everyone}
        start_ns = time.monotonic_ns()
        lat = {t.build[0]: [] for t in latency}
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
                    lat[t.build[0]] += answer_latency(loop, t, value, asked)
                lat.setdefault("floor", []).extend(echo.samples(10))
            else:
                loop.run_for(min(1.0, max(0.0, end - time.monotonic())))
        end_ns = time.monotonic_ns()
        seconds = (end_ns - start_ns) / 1e9
        subprocess.run(["sync"])
        for name, page, baud, p in everyone:
            t0, n0, v0, i0 = before[id(p)]
            t1, n1, v1, i1 = proc_sample(p.pid)
            key = (name, page, baud)
            r = results.setdefault(key, {"stat": [], "sched": [], "wakeups": [], "involuntary": [], "bytes": [],
                                         "memory": []})
            r["stat"].append(100 * (t1 - t0) / CLK_TCK / seconds)
            r["sched"].append(100 * (n1 - n0) / 1e9 / seconds)
            r["wakeups"].append((v1 - v0 + i1 - i0) / seconds)
            r["involuntary"].append((i1 - i0) / seconds)
            windows = int(seconds // CYCLE_SECONDS) if p.terminal else 0
            for k in range(windows):
                w_start = start_ns + k * CYCLE_SECONDS * 1_000_000_000
                r["bytes"].append(p.terminal.bytes_between(w_start, w_start + CYCLE_SECONDS * 1_000_000_000))
            r["memory"].append(memory_of(p.pid))
            if page in ("status", "-") and baud in (19200, "-") and p.terminal:
                results.setdefault(("mappings", name), mappings_of(p.pid))
        for build, samples in lat.items():
            results.setdefault(("latency", build), []).append(samples)
        if args.census:
            for t in tarvoks:
                if t.page == "status" and t.baud == 19200:
                    results.setdefault(("census", t.build[0]), []).append(census(t.pid, args.census))
    finally:
        for p in tarvoks + latency + idle + ([echo] if echo else []):
            p.end()


def report(args, results, load):
    keys = [k for k in results if isinstance(k[0], str) and k[0] not in ("mappings", "latency", "census")]
    rows = []
    for name, page, baud in keys:
        r = results[(name, page, baud)]
        rows.append([name, page, baud, median_range(r["stat"], "{:.3f} %"), median_range(r["sched"], "{:.4f} %"),
                     median_range(r["wakeups"], "{:.2f}"), median_range(r["involuntary"], "{:.2f}")])
    print(f"\nCPU and wake-ups, {args.runs} runs of {args.seconds} s, all programs side by side; "
          f"load average {load}")
    print(table(["program", "page", "baud", "CPU by stat, median (range)", "CPU by schedstat", "wake-ups/s",
                 "of them involuntary"], rows))

    rows = []
    for name, page, baud in keys:
        if page in ("status", "-") and results[(name, page, baud)]["bytes"]:
            rows.append([name, page, baud, median_range(results[(name, page, baud)]["bytes"], "{:.0f}")])
    print(f"\nTerminal bytes per 12-s window (a quiet poll cycle), median (range) over every window of every run")
    print(table(["program", "page", "baud", "bytes"], rows))

    rows, seen = [], set()
    for name, page, baud in keys:
        if name in seen or page not in ("status", "-") or baud not in (19200, "-") or name.startswith("only"):
            continue
        seen.add(name)
        mem = results[(name, page, baud)]["memory"]
        fig = lambda k: median_range([m.get(k, 0) for m in mem], "{:.0f}")
        private = median_range([m.get("Private_Clean", 0) + m.get("Private_Dirty", 0) for m in mem], "{:.0f}")
        rows.append([name, fig("Rss"), fig("Pss"), fig("Shared_Clean"), fig("Private_Clean"), fig("Private_Dirty"),
                     private, fig("Anonymous")])
    print("\nMemory at the window's end (kB, smaps_rollup after a sync), status page at 19200 for tarvok")
    print(table(["program", "Rss", "Pss", "Shared_Clean", "Private_Clean", "Private_Dirty", "private in all",
                 "Anonymous"], rows))
    for key in results:
        if key[0] == "mappings":
            print(f"\n{key[1]}: resident and private kB by mapping (last run)")
            maps = sorted(results[key].items(), key=lambda kv: -kv[1]["Rss"])
            print(table(["mapping", "Rss", "private", "anonymous"],
                        [[n, v["Rss"], v["Private"], v["Anonymous"]] for n, v in maps if v["Rss"] > 0]))

    rows = []
    for key in results:
        if key[0] == "latency":
            per_run = results[key]
            every = [s for run in per_run for s in run]
            medians = [statistics.median(run) for run in per_run if run]
            p90 = sorted(every)[max(0, int(len(every) * 0.9) - 1)] if every else float("nan")
            name = "floor: a byte through cat on a raw pty" if key[1] == "floor" else f"tarvok {key[1]}"
            rows.append([name, len(every), median_range(medians, "{:.0f} us"),
                         f"{statistics.median(every):.0f} us" if every else "-", f"{p90:.0f} us"])
    if rows:
        print("\nAnswer's \"]\" passed to tarvok -> its first terminal bytes (status page, 19200 baud)")
        print(table(["program", "samples", "median of the runs' medians (range)", "median of all", "p90"], rows))

    for key in results:
        if key[0] == "census":
            for total, calls in results[key]:
                print(f"\nsystem calls of tarvok {key[1]} in {args.census} s (strace -c): {total} in all; "
                      + ", ".join(f"{n} {name}" for n, name in calls[:10]))


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--build", action="append", default=[], help="NAME=DIR with DIR/tarvok (repeatable)")
    p.add_argument("--sim", help="tarvok-sim to use for every build (default: the last build's)")
    p.add_argument("--runs", type=int, default=3)
    p.add_argument("--seconds", type=int, default=150)
    p.add_argument("--pages", default="status,pre-select,comm/util")
    p.add_argument("--rates", default="19200,9600")
    p.add_argument("--census", type=int, default=0)
    p.add_argument("--no-latency", dest="latency", action="store_false")
    p.add_argument("--floor-rates", default="0.75,1.75,3.92",
                   help="wake rates of the floor programs (those tarvok reaches on its pages)")
    args = p.parse_args()
    if not args.build:
        args.build = [f"tarvok={os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'build')}"]
    args.build = [tuple(b.split("=", 1)) if "=" in b else (os.path.basename(b.rstrip("/")), b) for b in args.build]
    args.build = [(n, os.path.abspath(d)) for n, d in args.build]
    args.sim = os.path.abspath(args.sim) if args.sim else os.path.join(args.build[-1][1], "tarvok-sim")
    args.floor = os.path.join(args.build[-1][1], "bench", "periodic_wake")
    args.floor_rates = [float(r) for r in args.floor_rates.split(",") if r]
    args.pages = args.pages.split(",")
    args.rates = [int(r) for r in args.rates.split(",")]
    for _, d in args.build:
        if not os.access(os.path.join(d, "tarvok"), os.X_OK):
            sys.exit(f"no {d}/tarvok: build first")
    loop = Loop()
    results = {}
    loads = []
    print(f"{os.cpu_count()} cores, {os.uname().sysname} {os.uname().release}; builds: "
          + ", ".join(f"{n} = {d}" for n, d in args.build), flush=True)
    for run in range(1, args.runs + 1):
        loads.append(os.getloadavg())
        one_run(args, loop, results)
        loads.append(os.getloadavg())
        print(f"run {run} done, load average {loads[-1][0]:.1f}", flush=True)
    one_minute = [l[0] for l in loads]
    report(args, results, f"{min(one_minute):.1f} to {max(one_minute):.1f} (1-minute, at each run's start and end)")


if __name__ == "__main__":
    main()
