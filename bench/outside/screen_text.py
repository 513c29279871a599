"""The printable text in a terminal's output, without its control sequences.

Enough to find a page title or a value in what curses sent: curses writes a
changed run of characters as it stands, so the text it brings appears intact.
"""
import re

_controls = re.compile(
    rb"\x1b\[[0-?]*[ -/]*[@-~]"   # CSI: cursor moves, attributes, modes
    rb"|\x1b\][^\x07\x1b]*(?:\x07|\x1b\\)"  # OSC: titles
    rb"|\x1b[()*+][0-~]"          # character set selection
    rb"|\x1b[ -/]*[0-~]"          # other escapes (keypad mode, charset shifts)
    rb"|[\x00-\x1f\x7f]")         # C0 controls


def printable(data: bytes) -> str:
    return _controls.sub(b"", data).decode("utf-8", errors="replace")
