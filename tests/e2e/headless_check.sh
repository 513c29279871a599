#!/usr/bin/env bash
# tarvok --headless against tarvok-sim, as a service runs it: no terminal, the configuration
# from tarvok.ini, faults in tarvok.flt and in the metrics file, one line on standard error for
# each event (with the priority prefixes journald reads), a terminal tarvok refused from the same
# folder, SIGTERM saving the history and ending with 0. Then both systemd units: checked with
# systemd-analyze verify, and the tmux unit's command run by hand and left with its stop command.
# Usage: bash tests/e2e/headless_check.sh BUILD_DIR
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" headless

REPO=$(cd "$(dirname "$0")/../.." && pwd)
METRICS="$WORK/tarvok.prom"
ERR="$WORK/headless.err"
HEADLESS_PID=""

stop_headless() { [ -n "$HEADLESS_PID" ] && kill "$HEADLESS_PID" 2>/dev/null; }
trap 'stop_headless; cleanup' EXIT

lines_in_err() { grep -cF -- "$1" "$ERR"; }
err_has() { grep -qF -- "$1" "$ERR"; }
history_has() { grep -qF -- "$1" "$APP/tarvok.flt" 2>/dev/null; }
sample() { awk -v s="$1" 'index($0, s " ") == 1 { print substr($0, length(s) + 2) }' "$METRICS" 2>/dev/null; }
sample_is() { [ "$(sample "$1")" = "$2" ]; }
headless_gone() { ! kill -0 "$HEADLESS_PID" 2>/dev/null; }

start_sim
write_ini 1 10 0 0 0 0
(cd "$APP" && exec "$BUILD/tarvok" --headless --port "$PTY" --metrics "$METRICS" --metrics-label e2e \
  </dev/null >"$WORK/headless.out" 2>"$ERR") &
HEADLESS_PID=$!

check "the metrics file is written without a terminal" wait_until 16 test -s "$METRICS"
check "standard error says the switch unit answers, as information" \
  wait_until 16 err_has "<6>tarvok: switch unit answers: CPX-880 V1.0"
check "nothing goes to standard output" test ! -s "$WORK/headless.out"

check "the simulator takes \"fault A HPA on\"" sim_command "fault A HPA on"
check "the fault is recorded in tarvok.flt" wait_until 16 history_has $'\tUnit A\tHPA:  High Power Amplifier fault'
check "the metrics file counts it" wait_until 16 sample_is 'tarvok_faults_logged_total{installation="e2e"}' 1
check "standard error has it on one line, as a warning" \
  test "$(lines_in_err '<4>tarvok: fault: Unit A: HPA:  High Power Amplifier fault')" = 1

check "the simulator takes \"silence B\"" sim_command "silence B"
check "a lost unit is one warning" wait_until 30 err_has "<4>tarvok: unit B: No Communication"
sleep 13  # its next turn times out too
check "and said once however long it stays silent" test "$(lines_in_err 'unit B: No Communication')" = 1
check "the simulator takes \"revive B\"" sim_command "revive B"
check "a unit back is information" wait_until 16 err_has "<6>tarvok: unit B answers: MVX-7700 V2.10"

# A terminal tarvok in the same folder is kept out and told who runs there.
run_in_pane "$BUILD/tarvok" --port "$PTY"
check "a terminal tarvok in the same folder ends with 1" exited_with 1 10
joined_screen_has() { tmx capture-pane -p -J | tr -d '\n' | grep -qF -- "$1"; }
check "and names the headless one that runs there" joined_screen_has "(pid $HEADLESS_PID: $BUILD/tarvok --headless"
tmx kill-server 2>/dev/null

kill -TERM "$HEADLESS_PID"
check "SIGTERM ends it" wait_until 10 headless_gone
wait "$HEADLESS_PID"
code=$?
HEADLESS_PID=""
check "with exit code 0" test "$code" = 0
check "the history is still whole" history_has $'\tUnit A\tHPA:  High Power Amplifier fault'
check "no error at the end" test "$(grep -vc '^<[46]>tarvok: ' "$ERR")" = 0

# Without tarvok.ini nobody can answer the dialog: an error, not a question.
rm -f "$APP/tarvok.ini"
(cd "$APP" && exec "$BUILD/tarvok" --headless --port "$PTY" </dev/null >/dev/null 2>"$WORK/no-ini.err")
code=$?
check "without tarvok.ini it ends with 1" test "$code" = 1
check "and says what to do" grep -q "no tarvok.ini in .*: run tarvok there once on a terminal" "$WORK/no-ini.err"

# Nor does it run on settings half read.
printf 'redundant_flag = 1\nuser_addr = ten\ncom_port = 0\nuser_br = 0\nuser_ps = 0\ndisplay_type = 0\n' >"$APP/tarvok.ini"
(cd "$APP" && exec "$BUILD/tarvok" --headless --port "$PTY" </dev/null >/dev/null 2>"$WORK/bad-ini.err")
code=$?
check "with a damaged tarvok.ini it ends with 1" test "$code" = 1
check "and names the line" grep -q 'tarvok.ini line 2 ' "$WORK/bad-ini.err"

# The units, with the programs where this build has them.
for unit in tarvok.service tarvok-tmux.service; do
  sed "s#/usr/local/bin/tarvok#$BUILD/tarvok#" "$REPO/contrib/$unit" >"$WORK/$unit"
done
if command -v systemd-analyze >/dev/null; then
  check "systemd-analyze verify accepts both units" systemd-analyze verify "$WORK/tarvok.service" "$WORK/tarvok-tmux.service"
else
  fail "systemd-analyze is installed (scripts/setup.sh installs systemd)"
fi

# The tmux unit's start and stop commands, as systemd would run them: on a socket of this
# check's own, and on the simulator's port.
unit_line() {
  sed -n "s/^$1=//p" "$WORK/tarvok-tmux.service" |
    sed "s#-L tarvok#-S $WORK/unit.sock#; s#--http 9860#--port $PTY --http $UNIT_HTTP#"
}
UNIT_HTTP=$(free_port)
start_command=$(unit_line ExecStart)
stop_command=$(unit_line ExecStop)
write_ini 1 10 0 0 0 0
(cd "$APP" && TERM=xterm-256color eval "$start_command")
unit_screen() { tmux -S "$WORK/unit.sock" capture-pane -p -t tarvok 2>/dev/null; }
unit_shows() { unit_screen | grep -qF -- "$1"; }
check "the tmux unit's session comes to the status screen by itself" wait_until 40 unit_shows "STATUS SCREEN"
check "and serves the status on --http" wait_until 16 eval '[ "$(curl -s "127.0.0.1:$UNIT_HTTP/healthz")" = polling ]'
eval "$stop_command"
unit_ended() { ! tmux -S "$WORK/unit.sock" has-session -t tarvok 2>/dev/null; }
check "its stop command ends tarvok, and the session with it" wait_until 15 unit_ended
tmux -S "$WORK/unit.sock" kill-server 2>/dev/null

finish
