"""A program on a pseudo-terminal of its own whose master is read here: every
byte it sends to its terminal is kept with the time it arrived, as a terminal
emulator would receive it."""
import errno
import fcntl
import os
import pty
import signal
import struct
import subprocess
import termios
import time
import tty

from . import screen_text

# Function keys as an xterm sends them (TERM below).
KEYS = {"F1": b"\x1bOP", "F2": b"\x1bOQ", "F3": b"\x1bOR", "F4": b"\x1bOS", "Enter": b"\r", "Space": b" "}
TERM = "xterm-256color"


def _set_size(fd, rows, columns):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))


class PtyProgram:
    def __init__(self, loop, argv, cwd, rows=30, columns=80, raw=False):
        self._loop = loop
        self.master, slave = pty.openpty()
        _set_size(slave, rows, columns)
        if raw:  # no line editing and no echo: what the program writes is all that comes
            tty.setraw(slave)
        env = dict(os.environ, TERM=TERM, LINES=str(rows), COLUMNS=str(columns))
        self.started_ns = time.monotonic_ns()
        self.process = subprocess.Popen(
            argv, cwd=cwd, env=env, stdin=slave, stdout=slave, stderr=slave,
            preexec_fn=self._take_terminal, close_fds=True)
        os.close(slave)
        self.pid = self.process.pid
        self.chunks = []  # (monotonic ns, bytes), in arrival order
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
        if not data:  # the program closed its terminal
            self._loop.forget(fd)
            return
        self.chunks.append((time.monotonic_ns(), data))

    def mark(self):
        """A place in the output, for text_since and wait_for."""
        return len(self.chunks)

    def bytes_between(self, start_ns, end_ns):
        """The bytes that arrived from start_ns up to (not including) end_ns."""
        return sum(len(d) for at, d in self.chunks if start_ns <= at < end_ns)

    def text_since(self, mark):
        return screen_text.printable(b"".join(d for _, d in self.chunks[mark:]))

    def wait_for(self, text, since, timeout):
        """The time (monotonic ns) of the chunk that completed `text` after mark `since`."""
        self._loop.run_until(lambda: text in self.text_since(since), timeout, f'"{text}" on the terminal')
        for end in range(since + 1, len(self.chunks) + 1):
            if text in screen_text.printable(b"".join(d for _, d in self.chunks[since:end])):
                return self.chunks[end - 1][0]
        raise AssertionError("text found and lost")

    def press(self, key):
        os.write(self.master, KEYS.get(key, key.encode() if isinstance(key, str) else key))
        return time.monotonic_ns()

    def alive(self):
        return self.process.poll() is None

    def end(self, timeout=10):
        """Hangs up the terminal (the program saves what it keeps on the way
        out) and waits for the program to end."""
        if self.alive():
            try:
                os.killpg(self.pid, signal.SIGHUP)
            except ProcessLookupError:
                pass
            try:
                self._loop.run_until(lambda: not self.alive(), timeout, f"pid {self.pid} to end")
            except TimeoutError:
                self.process.kill()
                self.process.wait()
        self._loop.forget(self.master)
        os.close(self.master)
