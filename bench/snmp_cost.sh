#!/usr/bin/env bash
# What --snmp costs, measured from outside through /proc, each tarvok headless on a tarvok-sim
# --pty of its own (redundant installation, 9600 baud), all side by side so that all see the
# same load:
#   idle:  tarvok of the build before (no --snmp), of this build without --snmp, and of this
#          build with --snmp registered with a private snmpd that no manager asks: CPU
#          (schedstat) and wake-ups (context switches) over whole 12-s poll cycles.
#   walk:  tarvok's CPU (schedstat) for one snmpwalk, and one snmpbulkwalk, of the whole
#          subtree, repeated; the objects walked.
# Prints every run and the medians.
#   bench/snmp_cost.sh --before DIR [--build DIR] [--runs 3] [--cycles 4] [--walks 15]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=build BEFORE="" RUNS=3 CYCLES=4 WALKS=15
while [ $# -gt 0 ]; do
  case "$1" in
    --build) BUILD=$2; shift 2 ;;
    --before) BEFORE=$2; shift 2 ;;
    --runs) RUNS=$2; shift 2 ;;
    --cycles) CYCLES=$2; shift 2 ;;
    --walks) WALKS=$2; shift 2 ;;
    *) echo "usage: $0 --before DIR [--build DIR] [--runs N] [--cycles N] [--walks N]" >&2; exit 2 ;;
  esac
done
[ -x "$BEFORE/tarvok" ] || { echo "--before DIR: a build folder with tarvok (e.g. main before the SNMP face)" >&2; exit 2; }
BUILD=$(cd "$BUILD" && pwd) BEFORE=$(cd "$BEFORE" && pwd)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/tarvok-snmp-bench.XXXXXX")
PIDS=()
cleanup() { for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$WORK"; }
trap cleanup EXIT
PATH="$PATH:/usr/sbin"
UDP=$(python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
SOCKET="$WORK/agentx.sock"
mkdir -p "$WORK/persist"
printf 'master agentx\nagentXSocket %s\nagentaddress udp:127.0.0.1:%s\nrocommunity public 127.0.0.1\n' "$SOCKET" "$UDP" >"$WORK/snmpd.conf"
SNMP_PERSISTENT_DIR="$WORK/persist" snmpd -f -C -c "$WORK/snmpd.conf" -Lf "$WORK/snmpd.log" -m "" -M /nonexistent &
PIDS+=($!)
for _ in $(seq 50); do [ -S "$SOCKET" ] && break; sleep 0.1; done

# Starts tarvok (build dir, extra arguments) headless on a simulator of its own; prints its pid.
start_tarvok() { # name build args...
  local name=$1 build=$2 dir="$WORK/$1"
  shift 2
  mkdir -p "$dir/app"
  mkfifo "$dir/control"
  sleep 1000000 >"$dir/control" &
  PIDS+=($!)
  "$build/tarvok-sim" --pty <"$dir/control" >"$dir/sim.out" 2>/dev/null &
  PIDS+=($!)
  for _ in $(seq 50); do [ -s "$dir/sim.out" ] && break; sleep 0.1; done
  printf 'redundant_flag = 1\nuser_addr = 10\ncom_port = 0\nuser_br = 0\nuser_ps = 0\ndisplay_type = 0\n' >"$dir/app/tarvok.ini"
  (cd "$dir/app" && exec "$build/tarvok" --headless --port "$(head -n 1 "$dir/sim.out")" "$@" </dev/null >/dev/null 2>"$dir/err") &
  PIDS+=($!)
  echo $! >"$dir/pid"
}
run_ns() { awk '{ print $1 }' "/proc/$1/schedstat"; }
switches() { awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { n += $2 } END { print n }' "/proc/$1/status"; }
median() { sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

names=(before after after-snmp)
echo "# idle while polling: $RUNS runs of $CYCLES cycles (12 s each) after one cycle to settle"
for run in $(seq "$RUNS"); do
  start_tarvok "before-$run" "$BEFORE"
  start_tarvok "after-$run" "$BUILD"
  start_tarvok "after-snmp-$run" "$BUILD" --snmp "$SOCKET"
  sleep 14
  declare -A ns0 sw0
  for n in "${names[@]}"; do
    pid=$(cat "$WORK/$n-$run/pid"); ns0[$n]=$(run_ns "$pid"); sw0[$n]=$(switches "$pid")
  done
  seconds=$((CYCLES * 12))
  sleep "$seconds"
  for n in "${names[@]}"; do
    pid=$(cat "$WORK/$n-$run/pid")
    cpu=$(awk -v a="${ns0[$n]}" -v b="$(run_ns "$pid")" -v s="$seconds" 'BEGIN { printf "%.4f", (b - a) / (s * 1e9) * 100 }')
    wakes=$(awk -v a="${sw0[$n]}" -v b="$(switches "$pid")" -v s="$seconds" 'BEGIN { printf "%.3f", (b - a) / s }')
    echo "run $run $n: cpu ${cpu} % wakeups ${wakes}/s"
    echo "$cpu" >>"$WORK/cpu-$n"; echo "$wakes" >>"$WORK/wakes-$n"
    kill "$pid" 2>/dev/null || true
  done
  grep -q "SNMP: subtree registered" "$WORK/after-snmp-$run/err" || echo "run $run: after-snmp did not register!"
done
for n in "${names[@]}"; do
  echo "median $n: cpu $(median <"$WORK/cpu-$n") % wakeups $(median <"$WORK/wakes-$n")/s"
done

echo "# one walk of the whole subtree: tarvok's CPU, $WALKS walks each"
start_tarvok walk "$BUILD" --snmp "$SOCKET"
sleep 14  # one whole poll cycle: every field read
pid=$(cat "$WORK/walk/pid")
for tool in snmpwalk snmpbulkwalk; do
  objects=$("$tool" -v2c -c public -On -m "" -M /nonexistent "127.0.0.1:$UDP" .1.3.6.1.4.1.32473.1 | wc -l)
  : >"$WORK/walk-$tool"
  for _ in $(seq "$WALKS"); do
    a=$(run_ns "$pid")
    "$tool" -v2c -c public -On -m "" -M /nonexistent "127.0.0.1:$UDP" .1.3.6.1.4.1.32473.1 >/dev/null
    b=$(run_ns "$pid")
    echo $(((b - a) / 1000)) >>"$WORK/walk-$tool"
  done
  m=$(median <"$WORK/walk-$tool")
  echo "$tool: $objects objects; tarvok CPU per walk: median $m us (runs: $(tr '\n' ' ' <"$WORK/walk-$tool")); $(awk -v m="$m" -v n="$objects" 'BEGIN { printf "%.1f", m / n }') us per object"
done
