#!/usr/bin/env bash
# tarvok --headless against tarvok-sim, as a service runs it: no terminal, the configuration
# from tarvok.ini, faults in tarvok.flt and in the metrics file, one line on standard error for
# each event (with the priority prefixes journald reads), a terminal tarvok refused from the same
# folder, SIGTERM saving the history and ending with 0; on a notify socket, READY=1 after the
# first poll cycle and the watchdog's pings. Then both systemd units: checked with
# systemd-analyze verify and security, and the tmux unit's commands run as systemd runs them:
# F7 and its stop command end it with 0, a mistyped port with tarvok's code and reason.
# Usage: bash tests/e2e/headless_check.sh BUILD_DIR
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" headless

REPO=$(cd "$(dirname "$0")/../.." && pwd)
METRICS="$WORK/tarvok.prom"
ERR="$WORK/headless.err"
HEADLESS_PID=""
LISTENER_PID=""
NOTICES="$WORK/notify.log"

stop_headless() {
  [ -n "$HEADLESS_PID" ] && kill "$HEADLESS_PID" 2>/dev/null
  [ -n "$LISTENER_PID" ] && kill "$LISTENER_PID" 2>/dev/null
}
trap 'stop_headless; cleanup' EXIT

lines_in_err() { grep -cF -- "$1" "$ERR"; }
err_has() { grep -qF -- "$1" "$ERR"; }
history_has() { grep -qF -- "$1" "$APP/tarvok.flt" 2>/dev/null; }
sample() { awk -v s="$1" 'index($0, s " ") == 1 { print substr($0, length(s) + 2) }' "$METRICS" 2>/dev/null; }
sample_is() { [ "$(sample "$1")" = "$2" ]; }
headless_gone() { ! kill -0 "$HEADLESS_PID" 2>/dev/null; }

start_sim
write_ini 1 10 0 0 0 0
python3 "$(dirname "$0")/tools/notify_listener.py" "$WORK/notify.sock" "$NOTICES" &
LISTENER_PID=$!
wait_until 5 test -s "$NOTICES" || fail "the notify socket listens"
# As systemd starts a Type=notify unit with WatchdogSec=2s.
(cd "$APP" && NOTIFY_SOCKET="$WORK/notify.sock" WATCHDOG_USEC=2000000 \
  exec "$BUILD/tarvok" --headless --port "$PTY" --metrics "$METRICS" --metrics-label e2e \
  </dev/null >"$WORK/headless.out" 2>"$ERR") &
HEADLESS_PID=$!

notice_count() { grep -c " $1\$" "$NOTICES"; }
ready_told() { [ "$(notice_count READY=1)" -ge 1 ]; }
check "READY=1 comes" wait_until 20 ready_told
check "after the first cycle's last turn (unit B's) had begun" test "$(frames_to '<12/')" -gt 0
ready_at=$(awk '$2 == "READY=1" { print $1; exit }' "$NOTICES")
sleep 5
# Pings every second at most (half of WATCHDOG_USEC), however quiet the loop.
pings_since_ready=$(awk -v t="$ready_at" '$2 == "WATCHDOG=1" && $1 > t' "$NOTICES" | wc -l)
longest_gap=$(awk -v t="$ready_at" '$2 == "WATCHDOG=1" && $1 > t { if (last) { g = $1 - last; if (g > m) m = g } last = $1 }
  END { printf "%.3f", m }' "$NOTICES")
check "the watchdog is pinged while it polls ($pings_since_ready pings in 5 s)" test "$pings_since_ready" -ge 4
check "never more than a second apart, with some slack (longest gap $longest_gap s)" between 0 "$longest_gap" 1.3
check "and READY=1 only once" test "$(notice_count READY=1)" = 1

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

# The units, with the programs where this build and this tree have them, and the manual page
# that systemd-analyze looks for.
mkdir -p "$WORK/man/man1"
ln -s "$REPO/man/tarvok.1" "$WORK/man/man1/tarvok.1"
for unit in tarvok.service tarvok-tmux.service; do
  sed "s#/usr/bin/tarvok#$BUILD/tarvok#; s#/usr/libexec/tarvok/tarvok-tmux#$REPO/contrib/tarvok-tmux#;
       s#/etc/default/tarvok#$REPO/contrib/tarvok.default#" "$REPO/contrib/$unit" >"$WORK/$unit"
done
if command -v systemd-analyze >/dev/null; then
  check "systemd-analyze verify accepts both units" \
    env MANPATH="$WORK/man" systemd-analyze verify "$WORK/tarvok.service" "$WORK/tarvok-tmux.service"
  for unit in tarvok.service tarvok-tmux.service; do
    exposure=$(systemd-analyze security --offline=yes "$WORK/$unit" 2>/dev/null |
      sed -n 's/.*Overall exposure level for [^:]*: \([0-9.]*\).*/\1/p')
    check "systemd-analyze security rates $unit at most 2.0 (${exposure:-no figure})" between 0 "$exposure" 2.0
  done
else
  fail "systemd-analyze is installed (scripts/setup.sh installs systemd)"
fi

# The tmux unit's start and stop commands, as systemd would run them: the environment file's
# variables put in, the session on a socket of this check's own, on the simulator's port.
# --http is left out while this build lacks it.
http_option=""
UNIT_HTTP=$(free_port)
"$BUILD/tarvok" --help | grep -q -- --http && http_option="--http 127.0.0.1:$UNIT_HTTP"
unit_line() { # key port
  sed -n "s/^$1=//p" "$WORK/tarvok-tmux.service" |
    sed "s#\${TARVOK_PORT}#$2#; s# \$TARVOK_OPTIONS##; s# --http 127.0.0.1:9187# $http_option#"
}
export TARVOK_TMUX_SOCKET="$WORK/unit.sock" TARVOK_PROGRAM="$BUILD/tarvok"
unit_screen() { tmux -S "$WORK/unit.sock" capture-pane -p -t tarvok 2>/dev/null; }
unit_shows() { unit_screen | grep -qF -- "$1"; }
unit_ended() { ! tmux -S "$WORK/unit.sock" has-session -t tarvok 2>/dev/null; }
UNIT_PID=""
unit_gone() { ! kill -0 "$UNIT_PID" 2>/dev/null; }
start_unit() { # port
  local command
  command=$(unit_line ExecStart "$1")
  (cd "$APP" && TERM=xterm-256color eval "exec $command") 2>"$WORK/unit.err" &
  UNIT_PID=$!
}
unit_code() { wait "$UNIT_PID"; }

# Left by its stop command, and by an operator's F7: both end tarvok, the session and the
# unit's process with 0 (so Restart=always brings it back after F7).
for leaving in "the stop command" "F7 typed in the session"; do
  write_ini 1 10 0 0 0 0
  start_unit "$PTY"
  check "the tmux unit's session comes to the status screen by itself ($leaving)" wait_until 40 unit_shows "STATUS SCREEN"
  check "its process lasts while tarvok runs" kill -0 "$UNIT_PID"
  if [ -n "$http_option" ]; then
    check "and it serves the installation on --http" \
      wait_until 16 eval '[ "$(curl -s "127.0.0.1:$UNIT_HTTP/healthz")" = polling ]'
  fi
  if [ "$leaving" = "the stop command" ]; then
    eval "$(unit_line ExecStop "$PTY")"
  else
    tmux -S "$WORK/unit.sock" send-keys -t tarvok F7
  fi
  check "$leaving ends tarvok and the session" wait_until 15 unit_ended
  check "and the unit's process" wait_until 5 unit_gone
  unit_code
  code=$?
  check "with exit code 0" test "$code" = 0
  check "which the journal is told" grep -qF '<6>tarvok-tmux: tarvok ended with exit code 0' "$WORK/unit.err"
done

# A mistyped port: tarvok ends at once and the session with it, but the unit fails with
# tarvok's exit code and keeps its reason.
start_unit "$WORK/ttyUSB9"
check "with a mistyped port the unit's process ends" wait_until 10 unit_gone
unit_code
code=$?
check "with tarvok's exit code 1" test "$code" = 1
check "saying so as an error" grep -qF '<3>tarvok-tmux: tarvok ended with exit code 1' "$WORK/unit.err"
check "with tarvok's reason" grep -q "^<5>tarvok-tmux: tarvok: .*$WORK/ttyUSB9: No such file or directory" "$WORK/unit.err"
tmux -S "$WORK/unit.sock" kill-server 2>/dev/null

finish
