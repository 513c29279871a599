"""The serial line, cut open: the program gets a pty of this relay's, and
every byte is passed on to or from the simulator's pty with the time it went
through. The line settings the program sets on its end (rate, parity) are
copied to the simulator's end, where tarvok-sim reads them."""
import os
import termios
import time
import tty

_LINE_FLAGS = termios.CSIZE | termios.PARENB | termios.PARODD | termios.CSTOPB


class LineRelay:
    def __init__(self, loop, device_pty):
        self._loop = loop
        self.program_side, self._slave = os.openpty()  # the slave stays open: the program may reopen it
        self.port = os.ttyname(self._slave)
        self._device = os.open(device_pty, os.O_RDWR | os.O_NOCTTY)
        tty.setraw(self._device)
        tty.setraw(self._slave)
        self._settings = None
        self.to_device = []   # (monotonic ns, bytes) the program sent
        self.to_program = []  # (monotonic ns after passing them on, bytes) the devices answered
        loop.watch(self.program_side, self._from_program)
        loop.watch(self._device, self._from_device)
        loop.every_turn(self._copy_line_settings)

    def _from_program(self, fd):
        data = os.read(fd, 4096)
        os.write(self._device, data)
        self.to_device.append((time.monotonic_ns(), data))

    def _from_device(self, fd):
        data = os.read(fd, 4096)
        os.write(self.program_side, data)
        self.to_program.append((time.monotonic_ns(), data))

    def _copy_line_settings(self):
        settings = termios.tcgetattr(self._slave)
        wanted = (settings[2] & _LINE_FLAGS, settings[4], settings[5])
        if wanted == self._settings:
            return
        self._settings = wanted
        device = termios.tcgetattr(self._device)
        device[2] = (device[2] & ~_LINE_FLAGS) | wanted[0]
        device[4], device[5] = wanted[1], wanted[2]
        termios.tcsetattr(self._device, termios.TCSANOW, device)

    def close(self):
        self._loop.stop_turning(self._copy_line_settings)
        self._loop.forget(self.program_side)
        self._loop.forget(self._device)
        for fd in (self.program_side, self._slave, self._device):
            os.close(fd)
