"""A service manager's notify socket: every datagram sent to it, one line each
in the log with the monotonic time it came, until killed.
    python3 notify_listener.py SOCKET LOG"""
import socket
import sys
import time

path, log = sys.argv[1], sys.argv[2]
listener = socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM)
listener.bind(path)
with open(log, "a", buffering=1) as out:
    out.write("listening\n")
    while True:
        message = listener.recv(4096).decode(errors="replace")
        for line in message.splitlines():
            out.write(f"{time.monotonic():.3f} {line}\n")
