#!/usr/bin/env bash
# A signal (SIGTERM, SIGINT, SIGQUIT) ends tarvok on the status screen as F7 does: exit code 0,
# the fault history kept (and, unchanged, not rewritten; a removal by F9 saved), the terminal
# restored, and the simulator on the other end of the line still serving. SIGHUP ends nothing:
# it reopens the --trace file (as logrotate's postrotate asks), on a terminal and headless, and
# says so; a terminal that is really gone (its window closed) ends tarvok as F7 does.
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

TRACE="$WORK/line.trace"
trace_has() { grep -qF -- "$1" "$TRACE" 2>/dev/null; }
trace_polls() { grep -q ' tx ' "$TRACE" 2>/dev/null; }
tarvok_alive() { kill -0 "$(cat "$WORK/tarvok.pid")" 2>/dev/null; }

# logrotate moves the trace away and sends SIGHUP: polling goes on into a new file of the name.
hangup_on_terminal_scenario() {
  echo "# SIGHUP on a terminal, with --trace"
  next_scenario
  write_ini 1 10 0 0 0 0
  rm -f "$TRACE" "$TRACE.1"
  run_in_pane "$BUILD/tarvok" --port "$PTY" --trace "$TRACE"
  answer 10 "Use last values" Enter || return
  answer 10 "Strike any key" Space || return
  check "SIGHUP on a terminal: tarvok polls the simulator" wait_until 10 cell_is 2 7 "CPX-880 V1.0"
  mv "$TRACE" "$TRACE.1"
  kill -HUP "$(cat "$WORK/tarvok.pid")"
  check "SIGHUP on a terminal: the trace goes on in a new file of its name, saying so" \
    wait_until 5 trace_has " -- trace file reopened on SIGHUP"
  check "SIGHUP on a terminal: with the frames of the polling that goes on" wait_until 5 trace_polls
  sleep 2
  check "SIGHUP on a terminal: tarvok still runs" tarvok_alive
  check "SIGHUP on a terminal: and still shows the status screen" shows "STATUS SCREEN"
  check "SIGHUP on a terminal: the moved file kept what came before" grep -q ' tx switch 10 ' "$TRACE.1"
  keys F7
  check "SIGHUP on a terminal: F7 still ends it with 0" exited_with 0 10
}

# The same as a service: the error stream says it, the program goes on, SIGTERM still ends it.
hangup_headless_scenario() {
  echo "# SIGHUP headless, with --trace"
  next_scenario
  write_ini 1 10 0 0 0 0
  rm -f "$TRACE" "$TRACE.1"
  (cd "$APP" && exec "$BUILD/tarvok" --headless --port "$PTY" --trace "$TRACE" </dev/null >/dev/null 2>"$WORK/headless.err") &
  local pid=$!
  check "SIGHUP headless: tarvok polls" wait_until 10 trace_polls
  mv "$TRACE" "$TRACE.1"
  kill -HUP "$pid"
  check "SIGHUP headless: the error stream says the trace was reopened, as information" \
    wait_until 5 grep -qxF "<6>tarvok: SIGHUP: trace file $TRACE reopened" "$WORK/headless.err"
  check "SIGHUP headless: the new trace says so and goes on" eval 'wait_until 5 trace_polls && trace_has " -- trace file reopened on SIGHUP"'
  kill -HUP "$pid"
  sleep 2
  check "SIGHUP headless: a second SIGHUP ends nothing either" kill -0 "$pid"
  kill -TERM "$pid"
  wait "$pid"
  check "SIGHUP headless: SIGTERM still ends it, with 0" test $? = 0
}

# The terminal closed under it: the program ends as F7 does, the pending removal saved.
terminal_gone_scenario() {
  echo "# the terminal gone"
  next_scenario
  write_ini 1 10 0 0 0 0
  seed_history
  start_on_sim || return
  keys F5
  check "terminal gone: the fault log page shows the seeded fault" wait_until 5 shows "Total number of stored faults = 1"
  keys F9
  check "terminal gone: F9 removes it from the page" wait_until 5 shows "Total number of stored faults = 0"
  local pid
  pid=$(cat "$WORK/tarvok.pid")
  tmx kill-server
  check "terminal gone: tarvok ends" wait_until 10 process_gone "$pid"
  check "terminal gone: the removal is saved, tarvok.flt is empty" eval '[ -e "$APP/tarvok.flt" ] && [ ! -s "$APP/tarvok.flt" ]'
}

start_sim
for signal in TERM INT QUIT; do
  signal_scenario "$signal"
done
pending_removal_scenario QUIT
hangup_on_terminal_scenario
hangup_headless_scenario
terminal_gone_scenario

finish
