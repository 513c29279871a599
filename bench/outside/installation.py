"""The programs under measurement, each started in a scratch folder the way an
operator starts it: tarvok on a redundant installation of tarvok-sim, and the
plain terminal programs tio and picocom on an idle pty of their own."""
import os
import shutil
import tempfile
import time

from . import proc_figures
from .line_relay import LineRelay
from .pty_program import PtyProgram
from .simulator import Simulator

# tarvok.ini's user_br for each rate.
RATE_INDEX = {19200: 6, 9600: 0, 1200: 3, 300: 5}
PAGE_KEYS = {"status": "F1", "pre-select": "F2", "comm/util": "F3"}
# The word of each page's title that no other page shows: curses rewrites only
# what changed, so a whole title need not come as one run of text.
PAGE_TITLES = {"status": "STATUS", "pre-select": "PRE-SELECT", "comm/util": "COMM/UTIL"}


def scratch_folder(name):
    return tempfile.mkdtemp(prefix=f"tarvok-{name}-")


def write_ini(folder, baud):
    with open(os.path.join(folder, "tarvok.ini"), "w") as f:
        f.write(f"redundant_flag = 1\nuser_addr = 10\ncom_port = 0\nuser_br = {RATE_INDEX[baud]}\n"
                "user_ps = 0\ndisplay_type = 0\n")


class Tarvok:
    """tarvok-sim and tarvok on it; with relay=True the line goes through a
    LineRelay, so that its bytes are seen with their times. extra: more of
    tarvok's options (--http PORT); sim_extra: more of the simulator's;
    prepare(folder), when given, runs once the folder has its tarvok.ini and
    before tarvok starts (to make tokens there)."""

    def __init__(self, loop, build, baud, relay=False, history=None, name=None, sim=None, extra=(), sim_extra=(),
                 prepare=None):
        self._loop = loop
        self.baud = baud
        self.folder = scratch_folder(name or f"tarvok-{baud}")
        write_ini(self.folder, baud)
        if prepare:
            prepare(self.folder)
        if history is not None:
            with open(os.path.join(self.folder, "tarvok.flt"), "w") as f:
                f.write(history)
        self.sim = Simulator(loop, build, self.folder, baud, extra=sim_extra, program=sim)
        self.relay = LineRelay(loop, self.sim.pty) if relay else None
        port = self.relay.port if relay else self.sim.pty
        self.terminal = PtyProgram(loop, [os.path.join(os.path.abspath(build), "tarvok"), "--port", port, *extra],
                                   self.folder)
        self.pid = self.terminal.pid
        self.times = {"exec": self.terminal.started_ns}

    def start_up(self, timeout=30, timed_key=False):
        """Answers the question with Enter, ends the splash with a key and
        waits for the status page; keeps the time of each step (monotonic ns)
        and the CPU used up to the status page.

        The splash first waits for a whole second of the wall clock and only
        then looks at the keyboard; with timed_key the key is pressed after
        that, early in the next second, so that it is taken at once and the
        time from it to the status page is the program's own."""
        t = self.terminal
        self.times["question"] = t.wait_for("Use last values", 0, timeout)
        mark = t.mark()
        self.times["enter"] = t.press("Enter")
        self.times["splash"] = t.wait_for("Strike any key", mark, timeout)
        if timed_key:
            self._loop.run_for(1.0)
            self._loop.run_until(lambda: 0.1 < time.time() % 1 < 0.3, 2, "early in a second")
        mark = t.mark()
        self.times["splash key"] = t.press("Space")
        self.times["status page"] = t.wait_for(PAGE_TITLES["status"], mark, timeout)
        self.cpu_at_status_page = proc_figures.CpuSample(self.pid)
        self.page = "status"

    def open_page(self, page, timeout=20):
        """Opens the page unless it is open (its key would draw nothing then)."""
        if page == self.page:
            return
        mark = self.terminal.mark()
        self.terminal.press(PAGE_KEYS[page])
        self.terminal.wait_for(PAGE_TITLES[page], mark, timeout)
        self.page = page

    def end(self):
        self.terminal.end()
        if self.relay:
            self.relay.close()
        self.sim.end()
        shutil.rmtree(self.folder, ignore_errors=True)


class PlainTerminal:
    """tio or picocom at tarvok's rate and parity, idle on a pty whose other
    end nobody writes to: nothing ever arrives for it to show."""

    COMMANDS = {
        "tio": lambda port, baud: ["tio", "--baudrate", str(baud), "--parity", "even", port],
        "picocom": lambda port, baud: ["picocom", "--baud", str(baud), "--parity", "e", "--quiet", port],
    }

    def __init__(self, loop, program, baud):
        self.name = program
        self.folder = scratch_folder(program)
        self._line_master, self._line_slave = os.openpty()  # both kept open, so the line stays up
        port = os.ttyname(self._line_slave)
        self.terminal = PtyProgram(loop, self.COMMANDS[program](port, baud), self.folder)
        self.pid = self.terminal.pid

    def end(self):
        self.terminal.end()
        os.close(self._line_master)
        os.close(self._line_slave)
        shutil.rmtree(self.folder, ignore_errors=True)


def installed(program):
    return shutil.which(program) is not None
