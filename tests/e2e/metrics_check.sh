#!/usr/bin/env bash
# tarvok --metrics on a simulated redundant installation: the file appears after the first poll
# cycle, promtool accepts it without a warning, it follows a fault, a silent unit and terminal mode,
# and F7 leaves a whole file that says tarvok has stopped, with no temporary file beside it.
# Usage: bash tests/e2e/metrics_check.sh BUILD_DIR
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" metrics

METRICS="$WORK/textfile/tarvok.prom"
mkdir "$WORK/textfile"

sample() { # series: its value in the metrics file
  awk -v s="$1" 'index($0, s " ") == 1 { print substr($0, length(s) + 2) }' "$METRICS" 2>/dev/null
}
sample_is() { [ "$(sample "$1")" = "$2" ]; }
device() { printf '%s{installation="e2e",device="%s"%s}' "$1" "$2" "${3:-}"; }
program() { printf '%s{installation="e2e"}' "$1"; }
state_is() { # series state: the state set of series (without its state label) is at state, and only there
  local prefix="${1%\}},state=\"" ones
  ones=$(awk -v p="$prefix" 'index($0, p) == 1 && $NF == 1 { s = substr($0, length(p) + 1); print substr(s, 1, index(s, "\"") - 1) }' "$METRICS")
  [ "$ones" = "$2" ]
}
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
check "tarvok is up, the port too, and it polls" \
  eval 'sample_is "$(program tarvok_up)" 1 && sample_is "$(program tarvok_port_up)" 1 && sample_is "$(program tarvok_polling)" 1'
check "the build is named with its version" \
  sample_is "tarvok_build_info{installation=\"e2e\",version=\"$("$BUILD/tarvok" --version | cut -d' ' -f2)\"}" 1
check "the switch unit answers" sample_is "$(device tarvok_device_up switch)" 1
check "unit B answers" sample_is "$(device tarvok_device_up unit_b)" 1
check "unit A's up-converter frequency is 14250000000 Hz" \
  sample_is "$(device tarvok_frequency_hertz unit_a ',converter="up"')" 14250000000
check "the switch unit's XVA supply is 14.3 V" sample_is "$(device tarvok_supply_volts switch ',supply="XVA"')" 14.3
check "unit A's RF is on" state_is "$(device tarvok_rf_state unit_a)" on
check "the switch unit has unit A on line for the uplink" \
  state_is "$(device tarvok_switch_position switch ',path="uplink"')" unit_a

check "the simulator takes \"fault B HPA on\"" sim_command "fault B HPA on"
check "unit B's HPA item is in state fault within a cycle" \
  wait_until 16 state_is "$(device tarvok_fault_state unit_b ',item="HPA"')" fault
check "one fault is counted as logged" sample_is 'tarvok_faults_logged_total{installation="e2e"}' 1

check "the simulator takes \"silence A\"" sim_command "silence A"
check "unit A's answer gauge drops to 0 within a cycle" wait_until 16 sample_is "$(device tarvok_device_up unit_a)" 0
check "the time-out is counted" test "$(sample 'tarvok_timeouts_total{installation="e2e"}')" -ge 1
check "promtool still accepts the file" promtool_clean

keys F4
check "terminal mode polls nothing, and the file says so at once" wait_until 3 sample_is "$(program tarvok_polling)" 0
keys F1
check "back on the status screen it polls again" wait_until 3 sample_is "$(program tarvok_polling)" 1

keys F7
check "F7 exits with 0" exited_with 0 10
check "the file left says tarvok has stopped" sample_is "$(program tarvok_up)" 0
check "it holds no device values, no port and no counters" \
  eval '! grep -qE "device=|tarvok_port_up|tarvok_polling|_total" "$METRICS"'
check "promtool accepts the file left at exit" promtool_clean
check "no temporary file is left beside the metrics file" test "$(ls "$WORK/textfile")" = tarvok.prom

finish
