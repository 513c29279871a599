#!/usr/bin/env bash
# A signal (SIGTERM, SIGHUP, SIGINT, SIGQUIT) ends tarvok on the status screen as F7 does: exit
# code 0, the fault history kept (and, unchanged, not rewritten; a removal by F9 saved), the
# terminal restored, and the simulator on the other end of the line still serving.
# Usage: bash tests/e2e/signal_check.sh BUILD_DIR
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" signal

RECORD=$'01/02/24\t10:00:00\tUnit B\tHPA:  High Power Amplifier fault'

# A history from an earlier run, dated long ago, so that a rewrite at the exit would show.
seed_history() {
  printf '%s\n' "$RECORD" >"$APP/tarvok.flt"
  touch -d '2000-01-01' "$APP/tarvok.flt"
  touch "$WORK/before-start"
}
history_kept_unwritten() {
  [ ! "$APP/tarvok.flt" -nt "$WORK/before-start" ] && [ "$(cat "$APP/tarvok.flt")" = "$RECORD" ]
}

signal_scenario() { # signal
  local signal=$1 pid
  echo "# SIG$signal"
  next_scenario
  write_ini 1 10 0 0 0 0
  seed_history
  start_on_sim || return
  # The switch unit's equipment text is the first answer drawn: the main loop is running.
  check "SIG$signal: tarvok polls the simulator" wait_until 10 cell_is 2 7 "CPX-880 V1.0"
  pid=$(cat "$WORK/tarvok.pid")
  kill -"$signal" "$pid"
  check "SIG$signal: tarvok exits with 0" exited_with 0 10
  check "SIG$signal: the terminal is restored (icanon and echo)" terminal_restored
  check "SIG$signal: tarvok.flt keeps its record and, unchanged, is not rewritten" history_kept_unwritten
  check "SIG$signal: the simulator is still running and takes commands" \
    eval 'sim_alive && sim_command "revive A"'
}

# F9 empties the fault log; the file follows at the next save, and the shutdown a signal starts is one.
pending_removal_scenario() { # signal
  local signal=$1 pid
  echo "# SIG$signal after F9"
  next_scenario
  write_ini 1 10 0 0 0 0
  seed_history
  start_on_sim || return
  keys F5
  check "SIG$signal after F9: the fault log page shows the seeded fault" \
    wait_until 5 shows "Total number of stored faults = 1"
  keys F9
  check "SIG$signal after F9: F9 removes it from the page" wait_until 5 shows "Total number of stored faults = 0"
  check "SIG$signal after F9: tarvok.flt waits for the next save" history_kept_unwritten
  pid=$(cat "$WORK/tarvok.pid")
  kill -"$signal" "$pid"
  check "SIG$signal after F9: tarvok exits with 0" exited_with 0 10
  check "SIG$signal after F9: the terminal is restored (icanon and echo)" terminal_restored
  check "SIG$signal after F9: the removal is saved, tarvok.flt is empty" \
    eval '[ -e "$APP/tarvok.flt" ] && [ ! -s "$APP/tarvok.flt" ]'
}

start_sim
for signal in TERM HUP INT QUIT; do
  signal_scenario "$signal"
done
pending_removal_scenario QUIT

finish
