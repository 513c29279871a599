#!/usr/bin/env bash
# The idle cost of tarvok measured from outside the process, with tio and
# picocom beside it: CPU and wakeups per page and rate, terminal bytes per quiet
# poll cycle, memory, a 100,000-fault history, answer-to-screen latency. Each
# part is a script of its own in bench/ (python3, standard library only) and
# can be run alone; this runs them all on one build and prints their tables.
#
#   bench/idle_cost.sh [--build DIR] [--runs 3] [--seconds 60] [--samples 20] [--only PART]
#   PART: cpu, bytes, memory, faults, latency
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="$here/../build"
runs=3
seconds=60
samples=20
only=""

usage() { echo "usage: $0 [--build DIR] [--runs N] [--seconds S] [--samples N] [--only cpu|bytes|memory|faults|latency]" >&2; exit 2; }
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) build="$(cd "${2:?}" && pwd)"; shift 2 ;;
    --runs) runs="${2:?}"; shift 2 ;;
    --seconds) seconds="${2:?}"; shift 2 ;;
    --samples) samples="${2:?}"; shift 2 ;;
    --only) only="${2:?}"; shift 2 ;;
    *) usage ;;
  esac
done
for program in tio picocom; do
  command -v "$program" >/dev/null || echo "no $program installed: its figures are left out (apt-get install $program)" >&2
done

part() {
  local name="$1" title="$2"; shift 2
  [[ -z "$only" || "$only" == "$name" ]] || return 0
  echo "== $title ($(date -Is), load average $(cut -d' ' -f1-3 /proc/loadavg))"
  python3 "$here/$@" --build "$build" --runs "$runs"
  echo
}

echo "$("$build/tarvok" --version 2>&1 | head -n 1), $(nproc) cores, $(uname -sr)"
part cpu "CPU and wakeups per page and rate" idle_cpu.py --seconds "$seconds"
part bytes "Terminal bytes per quiet 12-s poll cycle" idle_terminal_bytes.py
part memory "Memory" idle_memory.py
part faults "A long fault history" fault_history_cost.py
part latency "Answer to screen, from outside" outside_latency.py --samples "$samples"
