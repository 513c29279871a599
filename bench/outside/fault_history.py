"""A tarvok.flt of N valid entries in the file's own format: date, time,
equipment and fault text, separated by tabs, one entry a line."""

_EQUIPMENT = ("CPX", "Unit A", "Unit B")
_FAULTS = ("HPA:  High Power Amplifier fault", "LNA:  Low Noise Amplifier fault",
           "P05:  +5V Power Supply fault", "ULD:  Uplink Converter fault")


def history(count):
    lines = []
    for n in range(count):
        day, second = divmod(n, 86400)
        date = f"{1 + day // 28 % 12:02d}/{1 + day % 28:02d}/26"
        clock = f"{second // 3600:02d}:{second // 60 % 60:02d}:{second % 60:02d}"
        lines.append(f"{date}\t{clock}\t{_EQUIPMENT[n % 3]}\t{_FAULTS[n % len(_FAULTS)]}\n")
    return "".join(lines)
