"""What /proc tells about a running program: CPU time, wakeups, memory."""
import os

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def stat_ticks(pid):
    """utime + stime of the whole process (its threads included), in clock ticks."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # fields 14 and 15 of proc(5)


def _tasks(pid):
    return os.listdir(f"/proc/{pid}/task")


def run_ns(pid):
    """Time on a CPU by the scheduler's count (finer than ticks), all threads."""
    total = 0
    for tid in _tasks(pid):
        with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
            total += int(f.read().split()[0])
    return total


def context_switches(pid):
    """(voluntary, involuntary) context switches, all threads. A voluntary one
    is a sleep; an involuntary one means something else wanted the core."""
    voluntary = involuntary = 0
    for tid in _tasks(pid):
        with open(f"/proc/{pid}/task/{tid}/status") as f:
            for line in f:
                if line.startswith("voluntary_ctxt_switches"):
                    voluntary += int(line.split()[1])
                elif line.startswith("nonvoluntary_ctxt_switches"):
                    involuntary += int(line.split()[1])
    return voluntary, involuntary


class CpuSample:
    def __init__(self, pid):
        self.ticks, self.ns = stat_ticks(pid), run_ns(pid)
        voluntary, self.involuntary = context_switches(pid)
        self.wakeups = voluntary + self.involuntary


def cpu_between(before, after, seconds):
    """(% of a core by stat, % by schedstat, wakeups per second)."""
    return (100.0 * (after.ticks - before.ticks) / CLOCK_TICKS / seconds,
            100.0 * (after.ns - before.ns) / 1e9 / seconds,
            (after.wakeups - before.wakeups) / seconds)


def involuntary_between(before, after, seconds):
    """Involuntary context switches per second."""
    return (after.involuntary - before.involuntary) / seconds


def memory_kb(pid):
    """Rss, Pss, private and shared kB from smaps_rollup, with the clean and
    dirty parts they are summed from and the anonymous memory."""
    values = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3 and parts[2] == "kB":
                values[parts[0].rstrip(":")] = int(parts[1])
    return {
        "rss": values.get("Rss", 0),
        "pss": values.get("Pss", 0),
        "private": values.get("Private_Clean", 0) + values.get("Private_Dirty", 0),
        "shared": values.get("Shared_Clean", 0) + values.get("Shared_Dirty", 0),
        "shared_clean": values.get("Shared_Clean", 0),
        "shared_dirty": values.get("Shared_Dirty", 0),
        "private_clean": values.get("Private_Clean", 0),
        "private_dirty": values.get("Private_Dirty", 0),
        "anonymous": values.get("Anonymous", 0),
    }


def _mapping_name(path):
    if not path:
        return "[anonymous]"
    if path.startswith("["):
        return path
    return os.path.basename(path).split(".so")[0] + (".so" if ".so" in path else "")


def memory_by_mapping(pid):
    """{name: {rss, private, shared, anonymous}} in kB, the mappings of one file summed."""
    result = {}
    current = None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            parts = line.split()
            if not parts:
                continue
            if not parts[0].endswith(":"):  # a mapping's header: range perms offset dev inode [path]
                name = _mapping_name(" ".join(parts[5:]) if len(parts) > 5 else "")
                current = result.setdefault(name, {"rss": 0, "private": 0, "shared": 0, "anonymous": 0})
            elif current is not None and len(parts) == 3:
                key, kb = parts[0].rstrip(":"), int(parts[1])
                if key == "Rss":
                    current["rss"] += kb
                elif key in ("Private_Clean", "Private_Dirty"):
                    current["private"] += kb
                elif key in ("Shared_Clean", "Shared_Dirty"):
                    current["shared"] += kb
                elif key == "Anonymous":
                    current["anonymous"] += kb
    return result
