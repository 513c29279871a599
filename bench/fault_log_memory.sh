#!/usr/bin/env bash
# Resident memory of the real tarvok with a long fault history: tarvok-sim on a
# pty (redundant installation, 19200 baud), tarvok in a detached tmux pane of
# 80 x 30 in a scratch folder holding a tarvok.flt of N lines (100,000) or an
# empty one. Once the status screen is up the simulator switches one fault on
# (so one record is added to the history), and after it is in tarvok.flt the
# figures are read from /proc/PID/status: VmRSS (resident now), VmHWM (the
# peak), RssAnon (the heap's share). Prints every run, the median and range.
#
#   bench/fault_log_memory.sh [--runs N] [--faults N] [--build DIR]
set -euo pipefail

runs=5
faults=100000
build="$(cd "$(dirname "$0")/.." && pwd)/build"

usage() { echo "usage: $0 [--runs N] [--faults N] [--build DIR]" >&2; exit 2; }
while [[ $# -gt 0 ]]; do
  case "$1" in
    --runs) runs="${2:?}"; shift 2 ;;
    --faults) faults="${2:?}"; shift 2 ;;
    --build) build="$(cd "${2:?}" && pwd)"; shift 2 ;;
    *) usage ;;
  esac
done
for program in tarvok tarvok-sim; do
  [[ -x "$build/$program" ]] || { echo "no $build/$program: build first" >&2; exit 1; }
done

socket="tarvok-memory-$$"
source "$(dirname "$0")/tmux_installation.sh"

lines_in() { wc -l < "$1"; }

# The same records as bench/fault_log_size.cpp.
write_history() { # file count
  awk -v n="$2" 'BEGIN { for (i = 1; i <= n; i++)
    printf "12/01/26\t10:%d:00\tUnit %s\tHPA:  High Power Amplifier fault\n", 10 + i % 50, (i % 2 == 0 ? "A" : "B") }' > "$1"
}

kilobytes() { # field pid
  awk -v f="$1:" '$1 == f { print $2 }' "/proc/$2/status"
}

# One run: sets result to "VmRSS VmHWM RssAnon" in kB.
measure_once() { # stored-faults
  make_work_folder tarvok-memory
  write_history "$work/tarvok.flt" "$1"
  # The fault comes once tarvok polls; the switch unit's XVB is read in every cycle.
  printf 'at 20 fault S XVB on\n' > "$work/fault.script"
  start_simulator --script "$work/fault.script"
  start_tarvok
  wait_for_pane "Strike any key" 10
  tmux -L "$socket" send-keys -t bench Space
  wait_for_pane "STATUS SCREEN" 20
  local deadline=$((SECONDS + 60))
  until (( $(lines_in "$work/tarvok.flt") > $1 )); do
    (( SECONDS < deadline )) || { echo "the fault was not recorded" >&2; return 1; }
    sleep 0.2
  done
  sleep 1
  result="$(kilobytes VmRSS "$tarvok_pid") $(kilobytes VmHWM "$tarvok_pid") $(kilobytes RssAnon "$tarvok_pid")"
  tmux -L "$socket" send-keys -t bench F7
  cleanup
}

summary() { # values...
  printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "median %6d kB   range %d to %d", m, v[1], v[NR] }'
}

for stored in 0 "$faults"; do
  rss=(); hwm=(); anon=()
  for run in $(seq "$runs"); do
    measure_once "$stored"
    read -r r h a <<< "$result"
    rss+=("$r"); hwm+=("$h"); anon+=("$a")
    echo "  $stored stored faults, run $run: VmRSS $r kB, VmHWM $h kB, RssAnon $a kB"
  done
  echo "$stored stored faults ($runs runs):"
  echo "  VmRSS   $(summary "${rss[@]}")"
  echo "  VmHWM   $(summary "${hwm[@]}")"
  echo "  RssAnon $(summary "${anon[@]}")"
done
