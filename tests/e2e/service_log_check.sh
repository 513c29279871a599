#!/usr/bin/env bash
# What the journal of tarvok --headless reads, with the real program on real pseudo-terminals:
#  - a dead line (a pty with nothing that answers behind it): one <6> start line naming the port,
#    its rate and parity, the addresses and the faces, then each device once, after its first
#    time-out, and nothing more however long it stays so;
#  - a lost port (the owner of the link to the simulator killed, then back): the port lost and
#    back, one line each, and no word of the devices it silenced or of their answers after.
# Every line carries its priority prefix.
# Usage: bash tests/e2e/service_log_check.sh BUILD_DIR
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" service-log

command -v socat >/dev/null || { fail "socat is installed (scripts/setup.sh)"; finish; }

LINK="$WORK/line"
ERR="$WORK/headless.err"
OWNER_PID=""
HEADLESS_PID=""

trap 'end_process "$OWNER_PID"; [ -n "$HEADLESS_PID" ] && kill "$HEADLESS_PID" 2>/dev/null; cleanup' EXIT

start_headless() {
  (cd "$APP" && exec "$BUILD/tarvok" --headless --port "$LINK" </dev/null >"$WORK/headless.out" 2>"$ERR") &
  HEADLESS_PID=$!
}
stop_headless() {
  kill -TERM "$HEADLESS_PID"
  wait "$HEADLESS_PID"
  local code=$?
  HEADLESS_PID=""
  return "$code"
}
lines_in_err() { grep -cxF -- "$1" "$ERR"; }
err_has() { grep -qxF -- "$1" "$ERR"; }
every_line_has_a_priority() { [ "$(grep -cv '^<[3-6]>tarvok: ' "$ERR")" = 0 ]; }

write_ini 1 10 0 0 0 0

# --- a dead line ------------------------------------------------------------------------------
echo "-- a dead line"
make_link "SYSTEM:cat >/dev/null"
start_headless
pty=$(readlink "$LINK")
START="<6>tarvok: polling switch unit 10, unit A 11, unit B 12 on serial port $LINK at 9600 baud, even parity; serving headless"
check "the first line names the port, its rate and parity, the addresses and the faces" \
  wait_until 5 eval '[ "$(head -n 1 "$ERR")" = "$START" ]'
for device in "switch unit" "unit A" "unit B"; do
  check "$device is said never to have answered" wait_until 20 err_has "<4>tarvok: $device: no answer since start"
done
sleep 25  # two more cycles of time-outs
for device in "switch unit" "unit A" "unit B"; do
  check "$device is said once" test "$(lines_in_err "<4>tarvok: $device: no answer since start")" = 1
done
check "nothing else is said of the dead line (got: $(tail -n +2 "$ERR" | grep -v 'no answer since start'))" \
  test "$(wc -l <"$ERR")" = 4
check "nothing goes to standard output" test ! -s "$WORK/headless.out"
stop_headless
check "SIGTERM ends it with 0" test $? = 0
check "every line on the error stream carries its priority" every_line_has_a_priority
end_process "$OWNER_PID"
OWNER_PID=""
echo "  (the dead line was $pty)"

# --- a lost port ------------------------------------------------------------------------------
echo "-- a lost port"
start_sim
make_link "$PTY,rawer,b9600"
start_headless
check "every device answers" wait_until 20 err_has "<6>tarvok: unit B answers: MVX-7700 V2.10"
said_before=$(wc -l <"$ERR")
end_process "$OWNER_PID"
OWNER_PID=""
check "the port is said lost" wait_until 10 err_has "<4>tarvok: port $LINK lost - retrying"
sleep 20  # every device's turn times out meanwhile, some twice
make_link "$PTY,rawer,b9600"
check "and back" wait_until 10 err_has "<6>tarvok: serial port $LINK back"
sleep 16  # a whole cycle after it: every device answers again
check "between and after, the port lost and back and nothing else (got: $(tail -n +"$((said_before + 1))" "$ERR"))" \
  test "$(tail -n +"$((said_before + 1))" "$ERR")" = "$(printf '%s\n' "<4>tarvok: port $LINK lost - retrying" \
    "<6>tarvok: serial port $LINK back")"
stop_headless
check "SIGTERM ends it with 0" test $? = 0
check "every line on the error stream carries its priority" every_line_has_a_priority

finish
