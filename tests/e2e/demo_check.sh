#!/usr/bin/env bash
# tarvok --demo as a new user runs it: the status screen fills from the simulator it started, the
# simulator's replies reach sim.log even past a megabyte (more than a pipe holds), the installation
# still answers after that, and F7 ends both programs at once. Commands go in with
# tarvok-sim --demo-command; with no demo running (after F7, or after the demo was killed) it
# fails at once, saying so. A second demo on the folder is refused and leaves the first alone.
# Usage: bash tests/e2e/demo_check.sh BUILD_DIR
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" demo

DEMO="$WORK/data/tarvok/demo"
LOG="$DEMO/sim.log"
MEGABYTE=1048576

log_size() { stat -c %s "$LOG" 2>/dev/null || echo 0; }
log_at_least() { [ "$(log_size)" -ge "$1" ]; }
log_has() { grep -qF -- "$1" "$LOG"; }
demo_command() { XDG_DATA_HOME="$WORK/data" timeout 5 "$BUILD/tarvok-sim" --demo-command "$*" >"$WORK/command.out" 2>"$WORK/command.err"; }
child_of() { cat "/proc/$1/task/$1/children" 2>/dev/null | awk '{ print $1 }'; }

start_demo() {
  run_in_pane env XDG_DATA_HOME="$WORK/data" "$BUILD/tarvok" --demo
  answer 10 "Use last values" Enter || finish
  answer 10 "Strike any key" Space || finish
  check "the demo's status screen shows the switch unit's equipment text" wait_until 15 cell_is 2 7 "CPX-880 V1.0"
}

# Exit code 1 with the one line, well within timeout's 5 seconds.
refused_as_no_demo() {
  demo_command help
  [ $? = 1 ] && [ "$(cat "$WORK/command.err")" = "tarvok-sim: no demo is running in $DEMO" ]
}

check_second_demo_refused() {
  local size_before
  size_before=$(log_size)
  # On a terminal of its own, so that it gets as far as the demo's folder.
  rm -f "$WORK/second.rc"
  tmx new-window -d "cd $(printf '%q' "$WORK") && XDG_DATA_HOME=$(printf '%q' "$WORK/data") timeout 5 \
    $(printf '%q' "$BUILD/tarvok") --demo 2>second.err; echo \$? >second.rc"
  wait_until 10 test -s "$WORK/second.rc"
  check "a second demo on the folder exits with 1" test "$(cat "$WORK/second.rc")" = 1
  check "it says that a demo runs there" test "$(cat "$WORK/second.err")" = "<3>tarvok: a demo is already running in $DEMO"
  check "the first demo's sim.log is left as it was" test "$(log_size)" -ge "$size_before"
  check "and the first demo still takes commands" demo_command "revive B"
  check "and replies to them" wait_until 5 log_has "ok: B answering"
}

start_demo
sim_pid=$(child_of "$(cat "$WORK/tarvok.pid")")
check "the demo runs the simulator as its child" test -n "$sim_pid"

check "tarvok-sim --demo-command help is taken" demo_command help
check "the simulator's help reaches sim.log" wait_until 5 log_has "fault"
check "and the one who asked" grep -q "^fault " "$WORK/command.out"

# A command the simulator refuses: exit code 1 and its reason, not only in sim.log.
refused_command() {
  demo_command "$@"
  [ $? = 1 ] && [ ! -s "$WORK/command.out" ]
}
check "an unknown command exits with 1" refused_command "bogus A"
check "with the simulator's reason (got: $(cat "$WORK/command.err"))" \
  test "$(cat "$WORK/command.err")" = "error: unknown command bogus (try help)"
check "an unknown device too" \
  eval 'refused_command "fault Q HPA on" && grep -qx "error: no device Q (S, A or B)" "$WORK/command.err"'
check "a command taken prints the simulator's ok and exits with 0" \
  eval 'demo_command "revive A" && [ "$(cat "$WORK/command.out")" = "ok: A answering" ] && [ ! -s "$WORK/command.err" ]'
check "and leaves no reply FIFO behind" eval '[ -z "$(ls "$DEMO" | grep "^sim-reply-")" ]' 
check_second_demo_refused

# About 900 bytes a reply: 1200 of them are more than a megabyte, sixteen pipes full.
yes help | head -n 1200 >"$DEMO/sim-control"
check "more than 1 MB of the simulator's replies reaches sim.log" wait_until 30 log_at_least "$MEGABYTE"
demo_command "fault A HPA on"
check "after them the simulator still takes a command, and its reply is logged" wait_until 10 log_has "ok: fault A HPA on"
check "and the installation still answers: unit A's HPA field turns to FLT" wait_until 16 cell_is 12 49 FLT
check "no device lost communication meanwhile" shows_not "No Communication"

# F7 is answered within a second by both programs.
keys F7
check "F7 ends the demo within a second, with exit code 0" exited_with 0 1
check "the simulator is gone with it" eval '[ -n "$sim_pid" ] && process_gone "$sim_pid"'
check "the terminal is restored" terminal_restored
check "the control FIFO is gone with the demo" test ! -e "$DEMO/sim-control"
check "after F7 a command fails at once: no demo is running" refused_as_no_demo
check "and it leaves no file in the demo's folder" test ! -e "$DEMO/sim-control"

# A demo killed outright leaves its FIFO behind, with no reader.
next_scenario
start_demo
sim_pid=$(child_of "$(cat "$WORK/tarvok.pid")")
kill -KILL "$(cat "$WORK/tarvok.pid")" "$sim_pid"
wait_until 5 process_gone "$sim_pid"
check "a killed demo leaves its FIFO" test -p "$DEMO/sim-control"
check "a command to it fails at once: no demo is running" refused_as_no_demo
next_scenario
start_demo
check "the next demo takes commands through a FIFO of its own" demo_command "fault B LNA on"
check "and its simulator replies" wait_until 5 log_has "ok: fault B LNA on"
keys F7
check "F7 ends that demo with exit code 0" exited_with 0 5

finish
