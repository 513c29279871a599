"""One select loop for every terminal, line and pipe of a measurement.

Everything a measured program writes must be read at once, or it blocks on a
full pty; so all waiting in the benchmarks is done here, with every reader
drained while time passes.
"""
import selectors
import time


class EventLoop:
    def __init__(self):
        self._selector = selectors.DefaultSelector()
        self._periodic = []

    def watch(self, fd, on_readable):
        self._selector.register(fd, selectors.EVENT_READ, on_readable)

    def forget(self, fd):
        try:
            self._selector.unregister(fd)
        except (KeyError, ValueError):
            pass

    def every_turn(self, hook):
        """hook() runs after every pass of the loop (at least every 50 ms)."""
        self._periodic.append(hook)

    def stop_turning(self, hook):
        self._periodic.remove(hook)

    def run_until(self, done, timeout, what="a condition"):
        deadline = time.monotonic() + timeout
        while not done():
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError(f"timed out after {timeout:g} s waiting for {what}")
            self._turn(min(left, 0.05))

    def run_for(self, seconds):
        deadline = time.monotonic() + seconds
        while (left := deadline - time.monotonic()) > 0:
            self._turn(min(left, 0.05))

    def _turn(self, timeout):
        for key, _ in self._selector.select(timeout):
            key.data(key.fd)
        for hook in list(self._periodic):
            hook()
