#!/usr/bin/env bash
# Instructions per steady 12-second poll cycle, and the functions they go to:
# poll_cycle_profile under callgrind, collecting only the steady cycles.
# Instruction counts repeat from run to run, so one run is the figure.
#
#   bench/poll_profile.sh [--cycles N] [--build DIR] [--top N]
set -euo pipefail

cycles=10
top=15
build="$(cd "$(dirname "$0")/.." && pwd)/build"

usage() { echo "usage: $0 [--cycles N] [--build DIR] [--top N]" >&2; exit 2; }
while [[ $# -gt 0 ]]; do
  case "$1" in
    --cycles) cycles="${2:?}"; shift 2 ;;
    --build) build="${2:?}"; shift 2 ;;
    --top) top="${2:?}"; shift 2 ;;
    *) usage ;;
  esac
done
program="$build/bench/poll_cycle_profile"
[[ -x "$program" ]] || { echo "no $program: build first" >&2; exit 1; }

out=$(mktemp /tmp/tarvok-callgrind-XXXXXX)
trap 'rm -f "$out"' EXIT
valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out" "$program" --cycles "$cycles" 2>&1 |
  grep -v '^==' || true
total=$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
awk -v t="$total" -v c="$cycles" 'BEGIN { printf "%.1f M instructions per steady poll cycle (%d cycles, %.0f in all)\n", t / c / 1e6, c, t }'
echo "inclusive, largest first (share of the steady cycles):"
callgrind_annotate --inclusive=yes "$out" 2>/dev/null |
  grep -E '^ *[0-9,]+ \([ 0-9.]+%\) +[^ ]' | grep -v -E 'PROGRAM TOTALS|libc-start|libc_start_call_main|below main|ld-linux' |
  sed -E 's/ \[[^]]*\]$//; s/\(anonymous namespace\)::/::/g; s/\)  [^ ]*\.(cpp|h|c):/)  /' |
  awk '!seen[substr($0, index($0, "%)") + 2)]++' | grep -v ' main$' | cut -c1-150 | head -n "$top"
