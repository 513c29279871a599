#!/usr/bin/env bash
# The idle cost of one build from outside the process, beside tio and picocom:
# bench/idle_wakeups.sh on that build alone (CPU and wake-ups per page and
# rate, terminal bytes, memory, answer to screen), then what a long fault
# history costs (bench/fault_history_cost.py).
#
#   bench/idle_cost.sh [--build DIR] [--runs 3] [--seconds 60] [--faults 2] [--only idle|faults]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="$here/../build"
runs=3
seconds=60
faults=2
only=""

usage() { echo "usage: $0 [--build DIR] [--runs N] [--seconds S] [--faults N] [--only idle|faults]" >&2; exit 2; }
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) build="$(cd "${2:?}" && pwd)"; shift 2 ;;
    --runs) runs="${2:?}"; shift 2 ;;
    --seconds) seconds="${2:?}"; shift 2 ;;
    --faults) faults="${2:?}"; shift 2 ;;
    --only) only="${2:?}"; shift 2 ;;
    *) usage ;;
  esac
done
[[ -z "$only" || "$only" == idle || "$only" == faults ]] || usage

if [[ -z "$only" || "$only" == idle ]]; then
  bash "$here/idle_wakeups.sh" --build "$build" --runs "$runs" --seconds "$seconds"
fi
if [[ -z "$only" || "$only" == faults ]]; then
  echo
  echo "== A long fault history ($(date -Is), load average $(cut -d' ' -f1-3 /proc/loadavg))"
  python3 "$here/fault_history_cost.py" --build "$build" --runs "$runs" --faults "$faults"
fi
