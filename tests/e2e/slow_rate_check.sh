#!/usr/bin/env bash
# At 300 baud the poll cycle takes the long windows: unit A's turn opens 6 s and unit B's 12 s
# after the switch unit's, and the values still arrive.
# Usage: bash tests/e2e/slow_rate_check.sh BUILD_DIR
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" slow-rate

frames_to_unit_b_seen() { received_frames | grep -q " <12/"; }

start_sim --baud 300
write_ini 1 10 0 5 0 0
start_on_sim || finish
check "the switch unit's equipment text arrives at 300 baud" wait_until 10 cell_is 2 7 "CPX-880 V1.0"
check "unit B is polled within 18 s" wait_until 18 frames_to_unit_b_seen

first=$(received_frames | head -n 1 | awk '{ print $2 }')
unit_a=$(first_frame_after_start "<11/")
unit_b=$(first_frame_after_start "<12/")
check "the first frame goes to the switch unit (got: ${first:-none})" test "$first" = "<10/ET_"
check "unit A's turn starts 6 s or more after the first frame (${unit_a:-never} s)" between 6 "$unit_a" 9
check "unit B's turn starts 12 s or more after the first frame (${unit_b:-never} s)" between 12 "$unit_b" 16
check "unit A's UCF arrives at 300 baud" wait_until 5 cell_is 7 34 "14250.000"

keys F7
check "F7 exits with 0" exited_with 0 10

finish
