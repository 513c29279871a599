#!/usr/bin/env bash
# CPU time of tarvok polling a redundant installation (tarvok-sim on a pty,
# 19200 baud) once the status screen is up, as a share of one core; the
# simulator's own share beside it. Repeats the run and prints the median.
# With --metrics, tarvok also writes its metrics file (into the scratch folder).
# With --port-lost the simulator is ended once the status screen is up: the pty
# hangs up under tarvok, which then retries it every few seconds while it is
# measured (the simulator's figures are then 0). With --silent every device is
# silenced from the start: the port works, the devices time out, as they do
# while the port is gone.
#
#   bench/poll_cpu.sh [--runs N] [--seconds S] [--build DIR] [--metrics] [--port-lost | --silent]
set -euo pipefail

runs=3
seconds=60
build="$(cd "$(dirname "$0")/.." && pwd)/build"
goal_percent=0.2
metrics_args=()
port_lost=0
silent=0

usage() { echo "usage: $0 [--runs N] [--seconds S] [--build DIR] [--metrics] [--port-lost | --silent]" >&2; exit 2; }
while [[ $# -gt 0 ]]; do
  case "$1" in
    --runs) runs="${2:?}"; shift 2 ;;
    --seconds) seconds="${2:?}"; shift 2 ;;
    --build) build="$(cd "${2:?}" && pwd)"; shift 2 ;;
    --metrics) metrics_args=(--metrics tarvok.prom); shift ;;
    --port-lost) port_lost=1; shift ;;
    --silent) silent=1; shift ;;
    -h|--help) usage ;;
    *) usage ;;
  esac
done
for program in tarvok tarvok-sim; do
  [[ -x "$build/$program" ]] || { echo "no $build/$program: build first" >&2; exit 1; }
done

clk_tck=$(getconf CLK_TCK)
socket="tarvok-bench-$$"
source "$(dirname "$0")/tmux_installation.sh"

# utime + stime in clock ticks, and the scheduler's run time in ns (finer).
stat_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
run_ns() { awk '{ print $1 }' "/proc/$1/schedstat"; }
wakeups() { awk '/^(non)?voluntary_ctxt_switches/ { n += $2 } END { print n }' "/proc/$1/status"; }

start_installation() {
  make_work_folder tarvok-poll-cpu
  local script=()
  if (( silent )); then
    printf 'at 0 silence S\nat 0 silence A\nat 0 silence B\n' > "$work/silent.script"
    script=(--script "$work/silent.script")
  fi
  start_simulator "${script[@]}"
  start_tarvok "${metrics_args[*]:-}"
  wait_for_pane "STATUS SCREEN" 20
}

# The simulator's figures; 0 once it was ended for --port-lost.
sim_ticks() { if (( port_lost )); then echo 0; else stat_ticks "$sim_pid"; fi; }
sim_ns() { if (( port_lost )); then echo 0; else run_ns "$sim_pid"; fi; }

# One run, in this shell (so that the trap can clean up after a failure):
# sets result to "tarvok_ticks tarvok_ns tarvok_wakeups sim_ticks sim_ns".
measure_once() {
  start_installation
  if (( port_lost )); then
    kill "$sim_pid"; wait "$sim_pid" 2>/dev/null || true
    wait_for_pane "lost - retrying" 10
  fi
  local t0 s0 tn0 sn0 w0
  t0=$(stat_ticks "$tarvok_pid"); tn0=$(run_ns "$tarvok_pid"); w0=$(wakeups "$tarvok_pid")
  s0=$(sim_ticks); sn0=$(sim_ns)
  sleep "$seconds"
  local t1 s1 tn1 sn1 w1
  t1=$(stat_ticks "$tarvok_pid"); tn1=$(run_ns "$tarvok_pid"); w1=$(wakeups "$tarvok_pid")
  s1=$(sim_ticks); sn1=$(sim_ns)
  tmux -L "$socket" capture-pane -p -t bench | grep -q "STATUS SCREEN" || { echo "tarvok left the status screen" >&2; return 1; }
  if [[ ${#metrics_args[@]} -gt 0 && ! -s "$work/tarvok.prom" ]]; then echo "tarvok wrote no metrics file" >&2; return 1; fi
  if (( port_lost )); then
    tmux -L "$socket" capture-pane -p -t bench | grep -q "lost - retrying" || { echo "the port notice went away" >&2; return 1; }
  fi
  result="$((t1 - t0)) $((tn1 - tn0)) $((w1 - w0)) $((s1 - s0)) $((sn1 - sn0))"
  cleanup
}

results=()
for ((run = 1; run <= runs; ++run)); do
  measure_once
  results+=("$result")
  read -r tt tn tw st sn <<< "$result"
  awk -v run="$run" -v tt="$tt" -v tn="$tn" -v tw="$tw" -v st="$st" -v sn="$sn" -v hz="$clk_tck" -v s="$seconds" 'BEGIN {
    printf "run %d: tarvok %.3f %% (stat; %.3f %% by schedstat, %.1f wakeups/s)   tarvok-sim %.3f %% (stat; %.3f %% by schedstat)\n",
      run, 100 * tt / hz / s, 100 * tn / 1e9 / s, tw / s, 100 * st / hz / s, 100 * sn / 1e9 / s }'
done

printf '%s\n' "${results[@]}" | awk -v hz="$clk_tck" -v s="$seconds" -v goal="$goal_percent" -v runs="$runs" '
  function median(a, n,    i, j, t) {
    for (i = 2; i <= n; ++i) for (j = i; j > 1 && a[j - 1] > a[j]; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  { tt[NR] = 100 * $1 / hz / s; tn[NR] = 100 * $2 / 1e9 / s; tw[NR] = $3 / s
    st[NR] = 100 * $4 / hz / s; sn[NR] = 100 * $5 / 1e9 / s }
  END {
    t = median(tt, NR); n = median(tn, NR); w = median(tw, NR)
    printf "median of %d runs over %d s: tarvok %.3f %% of a core (%.3f %% by schedstat; %.1f wakeups/s; %.2f x the %.1f %% goal)\n",
      runs, s, t, n, w, t / goal, goal
    printf "                              tarvok-sim %.3f %% (%.3f %% by schedstat)\n", median(st, NR), median(sn, NR)
    printf "clock-tick resolution: %.3f %% of a core per run\n", 100 / hz / s
  }'
