#!/usr/bin/env bash
# tarvok on a simulated redundant installation: the first poll cycle fills the status screen, a
# fault switched on at unit A shows as FLT and is recorded once, F7 ends the run; the simulator's
# trace shows the first cycle's frames in their order and turns.
# Usage: bash tests/e2e/live_status_check.sh BUILD_DIR
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" live-status

# row|column|text|what: the simulator's default installation as the status screen shows it.
LIVE_VALUES=(
  "2|7|CPX-880 V1.0|switch unit's equipment text"
  "2|37|MVX-7700 V2.10|unit A's equipment text"
  "2|63|MVX-7700 V2.10|unit B's equipment text"
  "7|10|A|switch unit's uplink switch ULS"
  "8|10|AUTO|switch unit's uplink mode ULM"
  "17|10|14.3 V|switch unit's XVA voltage"
  "7|23|OK|switch unit's XVA fault"
  "7|34|14250.000|unit A's UCF"
  "10|34|11950.000|unit A's DCF"
  "17|35|38 C|unit A's UCT"
  "18|61|35 C|unit B's DCT"
  "12|49|OK|unit A's HPA fault"
  "7|60|14250.000|unit B's UCF"
  "12|75|OK|unit B's HPA fault"
)
HPA_A=(12 49)
HPA_B=(12 75)

all_live_values_shown() {
  local row col text what
  for entry in "${LIVE_VALUES[@]}"; do
    IFS='|' read -r row col text what <<<"$entry"
    cell_is "$row" "$col" "$text" || return 1
  done
}

check_live_values() {
  wait_until 15 all_live_values_shown
  local row col text what
  for entry in "${LIVE_VALUES[@]}"; do
    IFS='|' read -r row col text what <<<"$entry"
    check "within one poll cycle ($row, $col) shows \"$text\": $what" cell_is "$row" "$col" "$text"
  done
}

fault_lines() { { wc -l <"$APP/tarvok.flt"; } 2>/dev/null || echo 0; }
answers_to() { grep -c "tx >$1" "$WORK/trace.log"; }
more_answers_to() { [ "$(answers_to "$1")" -gt "$2" ]; }

# One record: date, time, "Unit A" and the HPA text, tab-separated.
hpa_record_written() {
  [ "$(fault_lines)" = 1 ] &&
    grep -Eq $'^[0-9]{2}/[0-9]{2}/[0-9]{2}\t[0-9]{2}:[0-9]{2}:[0-9]{2}\tUnit A\tHPA:  High Power Amplifier fault$' \
      "$APP/tarvok.flt"
}

check_fault() {
  check "the simulator takes \"fault A HPA on\"" sim_command "fault A HPA on"
  check "unit A's HPA field turns to FLT within a poll cycle" wait_until 16 cell_is "${HPA_A[@]}" FLT
  check "unit B's HPA field stays OK" cell_is "${HPA_B[@]}" OK
  check "tarvok.flt holds one record: date, time, Unit A, the HPA fault text" wait_until 3 hpa_record_written
  # The fault is still on at the next report of unit A: it must not be recorded again.
  local seen
  seen=$(answers_to "11/PACFS_")
  if wait_until 15 more_answers_to "11/PACFS_" "$seen"; then
    sleep 1
    check "the lasting fault is not recorded again at the next report" hpa_record_written
    check "unit A's HPA field still shows FLT" cell_is "${HPA_A[@]}" FLT
  else
    fail "unit A's fault status is read again within a poll cycle"
  fi
}

# The first cycle: the switch unit's five commands back to back, unit A's turn from 4 s and
# unit B's from 8 s, the next switch turn from 12 s (seconds after the first frame, with slack).
check_first_cycle() {
  local first_five expected="<10/ET_ <10/PACOS_ <10/PACMS_ <10/LM_ <10/PACFS_"
  first_five=$(received_frames | head -n 5 | awk '{ print $2 }' | paste -sd ' ')
  check "the first frames are the switch unit's: $expected (got: $first_five)" test "$first_five" = "$expected"

  local largest_gap
  largest_gap=$(received_frames | head -n 5 | awk 'NR > 1 { g = $1 - t; if (g > m) m = g } { t = $1 } END { printf "%.3f", m }')
  check "the switch unit's commands follow each other at once (largest gap ${largest_gap} s)" \
    between 0 "$largest_gap" 1.5

  local unit_a unit_b next_switch
  unit_a=$(first_frame_after_start "<11/")
  unit_b=$(first_frame_after_start "<12/")
  next_switch=$(received_frames | awk 'NR == 1 { t0 = $1 } index($2, "<12/") == 1 { b = 1 }
                                      b && index($2, "<10/") == 1 { printf "%.3f\n", $1 - t0; exit }')
  check "unit A's turn starts about 4 s after the first frame (${unit_a:-never} s)" between 3.5 "$unit_a" 5.5
  check "unit B's turn starts about 8 s after the first frame (${unit_b:-never} s)" between 7.5 "$unit_b" 9.5
  check "the next cycle starts about 12 s after the first frame (${next_switch:-never} s)" \
    between 11.5 "$next_switch" 13.5
  local before_unit_b
  before_unit_b=$(received_frames | awk 'index($2, "<12/") == 1 { exit } { last = $2 } END { print last }')
  check "unit A's turn ends with its PACFS_ before unit B's begins (got: ${before_unit_b:-none})" \
    test "$before_unit_b" = "<11/PACFS_"
}

start_sim
write_ini 1 10 0 0 0 0
start_on_sim || finish
check_live_values
check_fault
keys F7
check "F7 exits with 0" exited_with 0 10
check "the terminal is restored" terminal_restored
check "tarvok.flt still holds the one record after the exit" hpa_record_written
check_first_cycle

finish
