#!/usr/bin/env bash
# tarvok --demo as a new user runs it: the status screen fills from the simulator it started, the
# simulator's replies reach sim.log even past a megabyte (more than a pipe holds), the installation
# still answers after that, and F7 ends both programs at once.
# Usage: bash tests/e2e/demo_check.sh BUILD_DIR
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" demo

DEMO="$WORK/data/tarvok/demo"
LOG="$DEMO/sim.log"
MEGABYTE=1048576

log_size() { stat -c %s "$LOG" 2>/dev/null || echo 0; }
log_at_least() { [ "$(log_size)" -ge "$1" ]; }
log_has() { grep -qF -- "$1" "$LOG"; }
demo_command() { echo "$*" >"$DEMO/sim-control"; }
child_of() { cat "/proc/$1/task/$1/children" 2>/dev/null | awk '{ print $1 }'; }
gone() { # pid: no process, or a zombie
  local state
  state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) || return 0
  [ -z "$state" ] || [ "$state" = Z ]
}

run_in_pane env XDG_DATA_HOME="$WORK/data" "$BUILD/tarvok" --demo
answer 10 "Use last values" Enter || finish
answer 10 "Strike any key" Space || finish
check "the demo's status screen shows the switch unit's equipment text" wait_until 15 cell_is 2 7 "CPX-880 V1.0"
sim_pid=$(child_of "$(cat "$WORK/tarvok.pid")")
check "the demo runs the simulator as its child" test -n "$sim_pid"

demo_command help
check "the simulator's help reaches sim.log" wait_until 5 log_has "fault"

# About 900 bytes a reply: 1200 of them are more than a megabyte, sixteen pipes full.
yes help | head -n 1200 >"$DEMO/sim-control"
check "more than 1 MB of the simulator's replies reaches sim.log" wait_until 30 log_at_least "$MEGABYTE"
demo_command "fault A HPA on"
check "after them the simulator still takes a command, and its reply is logged" wait_until 10 log_has "ok: "
check "and the installation still answers: unit A's HPA field turns to FLT" wait_until 16 cell_is 12 49 FLT
check "no device lost communication meanwhile" shows_not "No Communication"

# F7 is answered within a second by both programs.
keys F7
check "F7 ends the demo within a second, with exit code 0" exited_with 0 1
check "the simulator is gone with it" eval '[ -n "$sim_pid" ] && gone "$sim_pid"'
check "the terminal is restored" terminal_restored

finish
