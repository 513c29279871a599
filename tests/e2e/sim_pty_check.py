#!/usr/bin/env python3
"""Drives tarvok-sim --pty as the terminal would: 9600 7E2 with the parity bit framed by hand."""

import os
import select
import signal
import subprocess
import sys
import termios
import time
import tty

TIMEOUT = 5.0


def with_even_parity(ch):
    return ch | 0x80 if bin(ch).count("1") % 2 else ch


def has_even_parity(byte):
    return bin(byte).count("1") % 2 == 0


def read_until(fd, done, what):
    data = b""
    deadline = time.monotonic() + TIMEOUT
    while not done(data):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise AssertionError(f"timed out waiting for {what}; got {data!r}")
        chunk = os.read(fd, 4096)
        if not chunk:
            raise AssertionError(f"end of stream waiting for {what}; got {data!r}")
        data += chunk
    return data


def open_line(path):
    fd = os.open(path, os.O_RDWR | os.O_NOCTTY)
    tty.setraw(fd)
    attrs = termios.tcgetattr(fd)
    attrs[4] = attrs[5] = termios.B9600
    try:
        termios.tcsetattr(fd, termios.TCSANOW, attrs)
    except termios.error:
        pass  # a pty may refuse part of the settings and still keep the speed
    return fd


def ask(fd, frame):
    os.write(fd, bytes(with_even_parity(c) for c in b"<" + frame + b"\r"))
    raw = read_until(fd, lambda d: d.endswith(bytes([with_even_parity(ord("]"))])), f"the answer to {frame!r}")
    bad = [b for b in raw if not has_even_parity(b)]
    if bad:
        raise AssertionError(f"answer bytes without even parity: {bad!r}")
    return bytes(b & 0x7F for b in raw)


def expect(got, wanted, what):
    if got != wanted:
        raise AssertionError(f"{what}: expected {wanted!r}, got {got!r}")


def command(proc, text, reply_done):
    proc.stdin.write(text.encode() + b"\n")
    proc.stdin.flush()
    return read_until(proc.stdout.fileno(), reply_done, f"the reply to {text!r}").decode()


def check(proc):
    path = read_until(proc.stdout.fileno(), lambda d: d.endswith(b"\n"), "the pty path").decode().strip()
    fd = open_line(path)
    try:
        expect(ask(fd, b"10/ET_"), b">10/ET_- CPX-880 V1.0\rA - MVX-7700 V2.10\rB - MVX-7700 V2.10\r]", "ET")
        help_text = command(proc, "help", lambda d: b"show" in d and d.endswith(b"\n"))
        for name in ("fault", "na", "silence", "revive", "lock", "set", "garbage", "nobracket", "overlong",
                     "turnaround", "show"):
            if name not in help_text:
                raise AssertionError(f"help does not list {name}: {help_text!r}")
        reply = command(proc, "fault A HPA on", lambda d: d.endswith(b"\n"))
        expect(reply.strip(), "ok: fault A HPA on", "fault reply")
        expect(ask(fd, b"11/PACFS_"), b">11/PACFS_\x08\x0c\x08\x08\r]", "PACFS of unit A")
    finally:
        os.close(fd)


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build"
    if os.path.isdir(program):  # the build folder, as the test command passes it
        program = os.path.join(program, "tarvok-sim")
    proc = subprocess.Popen([program, "--pty"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    try:
        check(proc)
        proc.send_signal(signal.SIGTERM)
        expect(proc.wait(timeout=TIMEOUT), 0, "exit code after SIGTERM")
    except AssertionError as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
