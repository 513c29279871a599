#!/usr/bin/env bash
# An operator moves the switch unit of a simulated redundant installation from 9600 to 19200
# baud on the comm/util screen: the frame goes out, the simulator runs at 19200 afterwards, the
# terminal's port follows, and the live values keep updating. tarvok.ini keeps the old rate.
# Usage: bash tests/e2e/comm_baud_check.sh BUILD_DIR
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" comm-baud


start_sim
write_ini 1 10 0 0 0 0
ini_before=$(cat "$APP/tarvok.ini")
start_on_sim || finish
keys F3
check "F3 opens the comm/util screen" wait_until 5 shows "REDUNDANT CONFIGURATION - COMM/UTIL SCREEN"
check "the switch unit's baud rate reads 9600" wait_until 10 cell_is 7 18 "9600 "
check "unit A's RFJ is read" wait_until 15 cell_is 17 43 "OFF"

keys Down Space
check "Down, Space on the switch unit's Baud Rate shows 19200" wait_until 3 cell_is 7 18 19200
keys Enter
check "a new rate of the line's device is asked about first" wait_until 3 shows "A new baud rate moves the whole line: a device that does not follow is lost."
keys Enter
check "the frame <10/BR_19200 reaches the simulator" wait_until 5 frame_received "<10/BR_19200"
check "the simulator's show reports the switch unit at BR=19200" wait_until 5 sim_shows "S: ASR=10 BR=19200"

sim_command "set A RFJ ON"
sim_command "set B XFE ON"
seen_a=$(frames_to "<11/RFJ_")
check "unit A is read again at the new rate" wait_until 20 polled_again "<11/RFJ_" "$seen_a"
check "unit A's RFJ follows the unit: ON" wait_until 15 cell_is 17 43 "ON "
check "unit B's XFE follows the unit: ON" wait_until 15 cell_is 23 70 "ON "
check "the switch unit's baud rate still reads 19200" cell_is 7 18 19200
check "no device is shown as silent" shows_not "No Communication"
check "tarvok.ini still holds the rate it was started with" [ "$(cat "$APP/tarvok.ini")" = "$ini_before" ]

keys F7
check "F7 exits with 0" exited_with 0 10

finish
