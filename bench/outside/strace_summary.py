"""What strace saw: with `-ttt -T -y`, the writing of one file (the calls on it
and on its folder, by the paths strace shows for each descriptor, with their
bytes and times); with `-c`, how many calls of each kind a running program
made."""
import re
import subprocess

_CALL = re.compile(r"^(?:\d+\s+)?(?P<at>\d+\.\d+) (?P<name>\w+)\((?P<args>.*)\) += (?P<result>-?\d+)"
                   r".*<(?P<seconds>\d+\.\d+)>$")
CALLS = "openat,write,fsync,fdatasync,rename,renameat,renameat2,close,unlink"


def calls_in(trace_path, folder, file_name):
    """[(call, result, seconds)] of the calls on file_name (and its .tmp) or on
    the folder itself; call is e.g. "fsync (tarvok.flt.tmp)"."""
    found = []
    with open(trace_path) as f:
        for line in f:
            m = _CALL.match(line.strip())
            if not m or folder not in m["args"]:
                continue
            first = m["args"].split(",")[0] if m["name"] != "openat" else m["args"].split(",")[1]
            target = next((n for n in (file_name + ".tmp", file_name) if n in first), None)
            if target is None and folder in first:
                target = "the folder"
            if target is None:
                continue
            found.append((f"{m['name']} ({target})", int(m["result"]), float(m["seconds"])))
    return found


def describe(calls):
    """{call: [count, bytes written, seconds in the calls]}"""
    by_call = {}
    for call, result, seconds in calls:
        entry = by_call.setdefault(call, [0, 0, 0.0])
        entry[0] += 1
        entry[1] += result if call.startswith("write") else 0
        entry[2] += seconds
    return by_call


def census(pid, seconds):
    """strace -c of a running program for some seconds: (calls in all,
    [(calls, name)] largest first)."""
    out = subprocess.run(["timeout", "-s", "INT", str(seconds), "strace", "-c", "-f", "-p", str(pid)],
                         capture_output=True, text=True).stderr
    calls, total = [], 0
    for line in out.splitlines():
        parts = line.split()  # % time, seconds, usecs/call, calls, [errors,] name
        if len(parts) < 5:
            continue
        if parts[-1] == "total":
            total = int(parts[3])
        elif parts[0][0].isdigit():
            calls.append((int(parts[3]), parts[-1]))
    calls.sort(reverse=True)
    return total, calls
