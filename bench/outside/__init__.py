# Measuring the real programs from outside: their terminals, their line and /proc.
