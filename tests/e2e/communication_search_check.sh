#!/usr/bin/env bash
# An operator who does not know the transceiver's settings finds it: tarvok is set for 9600
# baud, the simulated single transceiver runs at address 3 and 2400 baud. On the comm/util
# screen "Acquire Comm?" goes to YES and Enter starts the search; row 25 shows where it stands,
# the unit's address, rate and parity appear, and polling goes on at 2400 baud.
# Usage: bash tests/e2e/communication_search_check.sh BUILD_DIR
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" communication-search

# Queries to address 3 other than the probe, each answered by the unit (it hears only 2400 baud).
polled_and_answered() {
  [ "$(received_frames | awk '{ print $2 }' | grep '^<3/' | grep -vc '^<3/PS_')" -gt "$1" ] &&
    [ "$(grep -c '\] tx >3/' "$WORK/trace.log")" -gt "$1" ]
}

start_sim --single --address 3 --baud 2400
write_ini 0 1 0 0 0 0
ini_before=$(cat "$APP/tarvok.ini")
start_on_sim || finish
keys F3
check "F3 opens the comm/util screen" wait_until 5 shows "COMM/UTIL SCREEN"
check "unit A is shown at the configured 9600 baud" wait_until 5 cell_is 7 44 "9600"
keys Down Down Down Space
check "Space sets Acquire Comm? to YES" wait_until 3 cell_is 10 46 "YES"
keys Enter
check "row 25 says where the search stands" wait_until 10 shows "Searching: address 1 of 255 at 19200 baud"
check "the search reaches 9600 baud" wait_until 30 shows "at 9600 baud"
check "WORKING blinks at unit A's Acquire Comm? place" wait_until 3 cell_is 10 46 "WORKING"
check "the unit's address appears" wait_until 50 cell_is 6 44 "3  "
check "its baud rate" cell_is 7 44 "2400 "
check "its parity" cell_is 8 44 "EV"
check "Acquire Comm? reads NO again" cell_is 10 46 "NO     "
check "the progress line is gone" shows_not "Searching:"
# 9 addresses at 19200, 9600 and 4800, then 1, 2 and 3 at 2400; only the last is answered.
expected_probes=$(for _ in 1 2 3; do seq 1 9; done; seq 1 3)
search_probes() { received_frames | awk '{ print $2 }' | grep '/PS_$' | head -n 30 | sed 's|^<\([0-9]*\)/PS_$|\1|'; }
check "the probes went out in order: addresses 1 to 9 three times, then 1 to 3" \
  [ "$(search_probes)" = "$expected_probes" ]
check "its answer carried even parity" grep -qF "tx >3/PS_EV" "$WORK/trace.log"
polls_before=$(received_frames | awk '{ print $2 }' | grep '^<3/' | grep -vc '^<3/PS_')
check "polling goes on at 2400 baud: the unit answers" wait_until 20 polled_and_answered "$polls_before"
check "the unit's status text appears" wait_until 15 shows "MVX-7700 V2.10"
check "no device is shown as silent" wait_until 5 shows_not "No Communication"
check "tarvok.ini keeps the settings it was started with" [ "$(cat "$APP/tarvok.ini")" = "$ini_before" ]

keys F7
check "F7 exits with 0" exited_with 0 10
finish
