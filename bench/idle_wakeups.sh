#!/usr/bin/env bash
# What tarvok costs while nothing happens, from outside the process and beside
# tio and picocom in the same run: CPU and wake-ups on every device page at
# 19200 and 9600 baud, terminal bytes per quiet poll cycle, memory, and the
# time from an answer's last byte to the screen. Give the builds to compare;
# bench/idle_wakeups.py says how each figure is taken.
#
#   bench/idle_wakeups.sh [--build NAME=DIR ...] [--runs 3] [--seconds 150]
#       [--pages status,pre-select,comm/util] [--rates 19200,9600] [--census SECONDS] [--no-latency]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
for program in tio picocom; do
  command -v "$program" >/dev/null || echo "no $program installed: its figures are left out (apt-get install $program)" >&2
done
if [[ -n "${*:-}" && "$*" == *--census* ]] && ! command -v strace >/dev/null; then
  echo "--census needs strace (apt-get install strace)" >&2
  exit 1
fi
exec python3 "$here/idle_wakeups.py" "$@"
