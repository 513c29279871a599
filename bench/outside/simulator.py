"""tarvok-sim on a pty of its own, with its control commands on a pipe."""
import os
import subprocess
import sys


class Simulator:
    """program, when given, is the tarvok-sim to run instead of the build's
    (one simulator for builds compared side by side)."""

    def __init__(self, loop, build, folder, baud, extra=(), program=None):
        self._loop = loop
        self._stderr = open(os.path.join(folder, f"sim-{baud}.err"), "wb")
        program = program or os.path.join(os.path.abspath(build), "tarvok-sim")
        self.process = subprocess.Popen(
            [program, "--pty", "--baud", str(baud), *extra],
            cwd=folder, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self._stderr)
        self.pid = self.process.pid
        self.output = b""
        loop.watch(self.process.stdout.fileno(), self._read)
        loop.run_until(lambda: b"\n" in self.output, 10, "tarvok-sim's pty")
        self.pty = self.output.split(b"\n", 1)[0].decode()

    def _read(self, fd):
        data = os.read(fd, 65536)
        if not data:
            self._loop.forget(fd)
        self.output += data

    def command(self, text):
        self.process.stdin.write(text.encode() + b"\n")
        self.process.stdin.flush()

    def end(self):
        self._loop.forget(self.process.stdout.fileno())
        ended = self.process.poll()
        if ended is not None:  # it should still be running: say why it is not
            self._stderr.flush()
            with open(self._stderr.name, "rb") as f:
                errors = f.read().decode(errors="replace").strip()
            print(f"tarvok-sim had ended by itself (status {ended}){': ' + errors if errors else ''}", file=sys.stderr)
        if ended is None:
            self.process.terminate()
            self.process.wait()
        self._stderr.close()
