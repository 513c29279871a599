#!/usr/bin/env bash
# tarvok on a simulated redundant installation with the switch unit in AUTO: unit A's uplink
# fault moves the uplink to unit B at once, and the status screen's ULS turns to B within a poll
# cycle or two (read from the switch unit's PACOS state byte) while the downlink stays on A.
# Usage: bash tests/e2e/switch_over_check.sh BUILD_DIR
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" switch-over

ULS=(7 10)
ULM=(8 10)
DLS=(9 10)
UL_A=(8 49)

start_sim
write_ini 1 10 0 0 0 0
start_on_sim || finish
check "the first poll cycle shows the uplink on A" wait_until 15 cell_is "${ULS[@]}" A
check "the uplink mode is AUTO" cell_is "${ULM[@]}" AUTO
check "the simulator's switch unit has the uplink on A" sim_shows "ULS=A"

check "the simulator takes \"fault A UL on\"" sim_command "fault A UL on"
check "the simulator's switch unit moves the uplink to B at once" sim_shows "ULS=B"
check "the status screen's ULS turns to B within a poll cycle or two" wait_until 26 cell_is "${ULS[@]}" B
check "unit A's UL field shows FLT" wait_until 14 cell_is "${UL_A[@]}" FLT
check "the downlink stays on A" cell_is "${DLS[@]}" A
check "the terminal never asked the switch unit for ULS" eval '! frame_received "<10/ULS_"'

keys F7
check "F7 exits with 0" exited_with 0 10
finish
