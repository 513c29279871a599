#!/usr/bin/env bash
# tarvok --metrics on a simulated redundant installation: the file appears after the first poll
# cycle, promtool accepts it without a warning, it follows a fault and a silent unit, and F7 leaves
# it whole with no temporary file beside it.
# Usage: bash tests/e2e/metrics_check.sh BUILD_DIR
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" metrics

METRICS="$WORK/textfile/tarvok.prom"
mkdir "$WORK/textfile"

sample() { # series: its value in the metrics file
  awk -v s="$1" 'index($0, s " ") == 1 { print substr($0, length(s) + 2) }' "$METRICS" 2>/dev/null
}
sample_is() { [ "$(sample "$1")" = "$2" ]; }
device() { printf '%s{installation="e2e",device="%s"%s}' "$1" "$2" "${3:-}"; }
promtool_clean() { # exit status 0 and nothing printed
  local output
  output=$(promtool check metrics <"$METRICS" 2>&1) && [ -z "$output" ] || { echo "promtool: $output"; return 1; }
}

start_sim
write_ini 1 10 0 0 0 0
run_in_pane "$BUILD/tarvok" --port "$PTY" --metrics "$METRICS" --metrics-label e2e
answer 10 "Use last values" Enter || finish
answer 10 "Strike any key" Space || finish
wait_until 10 shows "STATUS SCREEN" || { fail "the status screen appears"; finish; }

check "the metrics file is written within the first poll cycle" wait_until 16 test -s "$METRICS"
check "promtool check metrics accepts it with no warning" promtool_clean
check "the switch unit answers" sample_is "$(device tarvok_device_up switch)" 1
check "unit B answers" sample_is "$(device tarvok_device_up unit_b)" 1
check "unit A's up-converter frequency is 14250 MHz" \
  sample_is "$(device tarvok_frequency_megahertz unit_a ',converter="up"')" 14250
check "the switch unit's XVA supply is 14.3 V" sample_is "$(device tarvok_supply_volts switch ',supply="XVA"')" 14.3

check "the simulator takes \"fault B HPA on\"" sim_command "fault B HPA on"
check "unit B's HPA item reads 1 (fault) within a cycle" \
  wait_until 16 sample_is "$(device tarvok_fault_state unit_b ',item="HPA"')" 1
check "one fault is counted as logged" sample_is 'tarvok_faults_logged_total{installation="e2e"}' 1

check "the simulator takes \"silence A\"" sim_command "silence A"
check "unit A's answer gauge drops to 0 within a cycle" wait_until 16 sample_is "$(device tarvok_device_up unit_a)" 0
check "the time-out is counted" test "$(sample 'tarvok_timeouts_total{installation="e2e"}')" -ge 1
check "promtool still accepts the file" promtool_clean

keys F7
check "F7 exits with 0" exited_with 0 10
check "no temporary file is left beside the metrics file" test "$(ls "$WORK/textfile")" = tarvok.prom

finish
