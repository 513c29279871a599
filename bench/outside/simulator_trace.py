"""The frames a simulator received, from its --trace on its error stream,
and a free port for a face under measurement."""
import os
import re
import socket

FRAME = re.compile(r"^\[ *([0-9.]+)\] rx (.*)<CR>$")


def frames(t):
    """(seconds on the simulator's clock, frame) of every frame it received."""
    out = []
    with open(os.path.join(t.folder, f"sim-{t.baud}.err"), errors="replace") as f:
        for line in f:
            m = FRAME.match(line.rstrip("\n"))
            if m:
                out.append((float(m.group(1)), m.group(2)))
    return out


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]
