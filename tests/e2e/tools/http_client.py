#!/usr/bin/env python3
"""Clients that misbehave, for the HTTP face's end-to-end check: each prints
what it found on one line and exits 0, or exits 1 when the server did not
answer at all.

    http_client.py head PORT BYTES         status of a GET whose head has a header of BYTES
    http_client.py crowd PORT N            N idle connections, then one more asking: its status,
                                           then the first one's status
    http_client.py idle PORT               seconds until the server drops a silent connection
    http_client.py slow PORT               seconds until it drops one that sends a byte every 2 s
    http_client.py stalled PORT            an event stream from event 0 that is not read for 40 s:
                                           "dropped LAST_ID" once it has read to the end, or "kept"
"""
import socket
import sys
import time

LIMIT = 60  # seconds any of these waits at most


def connect(port, receive_buffer=None):
    s = socket.socket()
    if receive_buffer:
        s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, receive_buffer)
    s.connect(("127.0.0.1", port))
    return s


def request(path, extra=""):
    return f"GET {path} HTTP/1.1\r\nHost: 127.0.0.1\r\n{extra}\r\n".encode()


def status_of(s, timeout=10):
    s.settimeout(timeout)
    data = b""
    while b"\r\n" not in data:
        chunk = s.recv(4096)
        if not chunk:
            return "closed"
        data += chunk
    return data.split(b" ", 2)[1].decode()


def head(port, size):
    with connect(port) as s:
        s.sendall(request("/healthz", "X-Padding: " + "a" * size + "\r\n"))
        print(status_of(s))


def crowd(port, count):
    held = [connect(port) for _ in range(count)]
    time.sleep(0.5)
    with connect(port) as extra:
        extra.sendall(request("/healthz"))
        refused = status_of(extra)
    held[0].sendall(request("/healthz"))
    print(refused, status_of(held[0]))
    for s in held:
        s.close()


def seconds_until_closed(s, feed=None):
    start = time.monotonic()
    s.settimeout(0.2)
    while time.monotonic() - start < LIMIT:
        if feed:
            feed(time.monotonic() - start)
        try:
            if not s.recv(4096):
                return time.monotonic() - start
        except socket.timeout:
            pass
        except ConnectionResetError:
            return time.monotonic() - start
    return None


def report(seconds):
    if seconds is None:
        print("kept")
        sys.exit(1)
    print(f"{seconds:.1f}")


def idle(port):
    with connect(port) as s:
        report(seconds_until_closed(s))


def slow(port):
    head_bytes = request("/healthz")
    sent = [0]

    def feed(elapsed):
        while sent[0] < len(head_bytes) and elapsed >= 2 * sent[0]:
            s.send(head_bytes[sent[0]:sent[0] + 1])
            sent[0] += 1

    with connect(port) as s:
        report(seconds_until_closed(s, feed))


def stalled(port):
    with connect(port, receive_buffer=1) as s:
        s.sendall(request("/api/v1/events", "Last-Event-ID: 0\r\n"))
        time.sleep(40)
        s.settimeout(5)
        data = b""
        try:
            while chunk := s.recv(65536):
                data += chunk
        except socket.timeout:
            print("kept")
            return
        ids = [line for line in data.split(b"\n") if line.startswith(b"id: ")]
        print("dropped", ids[-1][4:].decode() if ids else "none")


if __name__ == "__main__":
    what, port = sys.argv[1], int(sys.argv[2])
    if what == "head":
        head(port, int(sys.argv[3]))
    elif what == "crowd":
        crowd(port, int(sys.argv[3]))
    elif what in ("idle", "slow", "stalled"):
        globals()[what](port)
    else:
        sys.exit(__doc__)
