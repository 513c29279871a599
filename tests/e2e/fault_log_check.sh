#!/usr/bin/env bash
# The fault log page on a simulated redundant installation: three faults switched on one after
# another appear on the page newest first, F8 removes the selected one, and after F7 tarvok.flt
# holds the remaining two in the order they were recorded.
# Usage: bash tests/e2e/fault_log_check.sh BUILD_DIR
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" fault-log

XVB="XVB:  Input Power Unit B"
HPA="HPA:  High Power Amplifier fault"
LNA="LNA:  Low Noise Amplifier fault"

fault_lines() { { wc -l <"$APP/tarvok.flt"; } 2>/dev/null || echo 0; }
fault_lines_are() { [ "$(fault_lines)" = "$1" ]; }

# Switches one fault on and waits until it is recorded, so the order of the records is known.
record_fault() { # device item count-afterwards
  check "the simulator takes \"fault $1 $2 on\"" sim_command "fault $1 $2 on"
  check "tarvok.flt holds $3 record(s) after the $2 fault" wait_until 16 fault_lines_are "$3"
}

# A list line as the page shows it: number at 5, equipment at 34, fault text at 44.
line_shows() { # row number equipment fault
  cell_is "$1" 5 "$2 " && cell_is "$1" 34 "$3" && cell_is "$1" 44 "$4"
}

# The records' equipment and fault text, oldest first, one "equipment|fault" each.
records() { awk -F '\t' '{ print $3 "|" $4 }' "$APP/tarvok.flt" | paste -sd ';'; }

# Every record: date, time, equipment, fault text, tab-separated.
records_well_formed() {
  ! grep -Evq $'^[0-9]{2}/[0-9]{2}/[0-9]{2}\t[0-9]{2}:[0-9]{2}:[0-9]{2}\t(CPX|Unit A|Unit B)\t[^\t]+$' "$APP/tarvok.flt"
}

start_sim
write_ini 1 10 0 0 0 0
start_on_sim || finish
record_fault S XVB 1
record_fault A HPA 2
record_fault B LNA 3

keys F5
check "F5 opens the fault log page" wait_until 5 shows "REDUNDANT CONFIGURATION - CURRENT FAULT LOG"
check "the count line reads 3" shows "Total number of stored faults = 3"
check "line 1 holds fault 3, unit B's LNA" line_shows 7 3 "Unit B" "$LNA"
check "line 2 holds fault 2, unit A's HPA" line_shows 8 2 "Unit A" "$HPA"
check "line 3 holds fault 1, the switch unit's XVB" line_shows 9 1 "CPX" "$XVB"

keys Down
sleep 0.5
keys F8
check "after Down and F8 the count line reads 2" wait_until 5 shows "Total number of stored faults = 2"
check "line 1 still holds unit B's LNA, now fault 2" line_shows 7 2 "Unit B" "$LNA"
check "line 2 holds the switch unit's XVB, fault 1" line_shows 8 1 "CPX" "$XVB"
check "unit A's HPA is gone from the page" shows_not "$HPA"
check "the removal waits for the next save: tarvok.flt still holds 3 records" fault_lines_are 3
frames_before=$(received_frames | wc -l)
more_frames() { [ "$(received_frames | wc -l)" -gt "$frames_before" ]; }
check "behind the page the status rotation goes on" wait_until 13 more_frames
check "and draws nothing over it" shows "Total number of stored faults = 2"

keys F7
check "F7 exits with 0" exited_with 0 10
check "after F7 tarvok.flt holds the two remaining records in order (got: $(records))" \
  test "$(records)" = "CPX|$XVB;Unit B|$LNA"
check "every record is date, time, equipment and fault text" records_well_formed

finish
