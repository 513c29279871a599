"""Medians and ranges of repeated runs: never means, which a shared machine's
outliers would dominate."""
import statistics


def median(values):
    return statistics.median(values) if values else float("nan")


def median_range(values, fmt="{:.3f}", unit=""):
    """'m (lo to hi)' for the table cells."""
    if not values:
        return "-"
    m, lo, hi = (fmt.format(v) for v in (median(values), min(values), max(values)))
    return f"{m}{unit} ({lo} to {hi})" if len(values) > 1 else f"{m}{unit}"


def table(header, rows):
    """A markdown table, so that figures can go into bench/README.md as
    printed; its columns padded, so that it reads on the terminal too."""
    cells = [[str(c) for c in header]] + [[str(c) for c in row] for row in rows]
    widths = [max(len(row[i]) for row in cells) for i in range(len(header))]
    line = lambda row: "| " + " | ".join(c.ljust(w) for c, w in zip(row, widths)) + " |"
    return "\n".join([line(cells[0]), "|" + "|".join("-" * (w + 2) for w in widths) + "|"]
                     + [line(row) for row in cells[1:]])
