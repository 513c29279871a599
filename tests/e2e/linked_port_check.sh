#!/usr/bin/env bash
# tarvok on a port named through a link (socat's link=) in front of tarvok-sim's pty:
#  - the link's owner killed (the link stays, naming its old pty): row 25 says the port is lost;
#    another program then takes that pty's number: tarvok never opens it and writes nothing
#    into it; the owner back with the link naming a new pty: tarvok polls through it (the
#    frames reach the simulator) and row 25 clears.
#  - the link handed to a new owner while the old one lives on with nothing answering behind
#    it: after three silent poll cycles tarvok lets go of the old pty (row 25 and its trace say
#    so) and polls through the pty the link names now.
# Usage: bash tests/e2e/linked_port_check.sh BUILD_DIR
CHECK_LIMIT_SECONDS=${CHECK_LIMIT_SECONDS:-300}
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" linked-port

command -v socat >/dev/null || { fail "socat is installed (scripts/setup.sh)"; finish; }

LINK="$WORK/line"
NOTICE="port $LINK lost - retrying"
OWNER_PID=""  # the socat that made the link
OLD_OWNER_PID=""
TAKER_PID=""

trap 'end_process "$OWNER_PID"; end_process "$OLD_OWNER_PID"; end_process "$TAKER_PID"; cleanup' EXIT

link_target() { readlink "$LINK" 2>/dev/null; }
link_to_sim() { make_link "$PTY,rawer,b9600"; }

traced() { grep -qF -- "$1" "$WORK/tarvok.trace"; }
notice_shown() { cell_is 25 3 "$NOTICE"; }
row_25_clear() { ! screen_row 25 | grep -qF "port "; }
status_shown() { cell_is 2 7 "CPX-880 V1.0"; }
frames_in_sim() { received_frames | wc -l; }
more_frames_than() { [ "$(frames_in_sim)" -gt "$1" ]; }
taker_holds() { grep -qxF "took $1" "$WORK/taker.out"; }

start_on_link() {
  run_in_pane "$BUILD/tarvok" --port "$LINK" --trace "$WORK/tarvok.trace"
  answer 10 "Use last values" Enter || return 1
  answer 10 "Strike any key" Space || return 1
  wait_until 10 shows "STATUS SCREEN" || { fail "the status screen appears"; return 1; }
}

# --- the owner killed, its pty taken by another program, the owner back ------------------------

# The owner killed, then another program takes its pty's number. Other checks running beside
# this one make ptys too and may take the number first: then the owner comes back and all of
# it is tried again.
kill_owner_and_take_its_pty() {
  local attempt
  for attempt in 1 2 3; do
    old_pty=$(link_target)
    kill -KILL "$OWNER_PID"
    wait "$OWNER_PID" 2>/dev/null
    OWNER_PID=""
    check "the link still names the killed owner's pty" test "$(link_target)" = "$old_pty"
    check "the owner killed: row 25 says \"$NOTICE\"" wait_until 10 notice_shown
    : >"$WORK/taken.bytes"
    : >"$WORK/taker.out"
    python3 "$(dirname "$0")/tools/take_pty.py" "$old_pty" "$WORK/taken.bytes" 10 >"$WORK/taker.out" 2>&1 &
    TAKER_PID=$!
    if wait_until 12 taker_holds "$old_pty"; then
      pass "another program takes $old_pty"
      return 0
    fi
    end_process "$TAKER_PID"
    TAKER_PID=""
    echo "note - $old_pty was taken by some other program first (attempt $attempt); the owner comes back"
    link_to_sim
    wait_until 16 row_25_clear || { fail "the owner back: row 25 clears"; return 1; }
  done
  fail "another program takes the killed owner's pty (the number went elsewhere three times)"
  return 1
}

check_pty_taken_by_another_program() {
  check "polling through the link fills the status screen" wait_until 16 status_shown
  local old_pty
  kill_owner_and_take_its_pty || return 1
  sleep 8  # two reopen attempts or more
  check "tarvok writes nothing into the other program's pty" test ! -s "$WORK/taken.bytes"
  check "row 25 still says the port is lost" notice_shown

  local frames
  frames=$(frames_in_sim)
  link_to_sim
  check "the owner back: the link names a new pty, not $old_pty" test "$(link_target)" != "$old_pty"
  check "frames reach the simulator through the new pty" wait_until 10 more_frames_than "$frames"
  check "row 25 clears" wait_until 10 row_25_clear
  check "the status comes back" wait_until 16 status_shown
  check "still nothing written into the other program's pty" test ! -s "$WORK/taken.bytes"
  check "tarvok's trace notes the loss and the return" \
    bash -c "grep -q ' -- port $LINK lost\$' '$WORK/tarvok.trace' && grep -q ' -- port back\$' '$WORK/tarvok.trace'"
  end_process "$TAKER_PID"
  TAKER_PID=""
}

# --- the link handed on while its old owner lives, silent ---------------------------------------

check_silent_port_let_go() {
  end_process "$OWNER_PID"
  make_link "SYSTEM:cat >/dev/null"  # a pty with nothing that answers behind it
  OLD_OWNER_PID=$OWNER_PID
  run_in_pane "$BUILD/tarvok" --port "$LINK" --trace "$WORK/tarvok.trace"
  answer 10 "Use last values" Enter || return 1
  answer 10 "Strike any key" Space || return 1
  wait_until 10 shows "STATUS SCREEN" || { fail "the status screen appears"; return 1; }
  check "nothing answers behind the first pty" wait_until 20 cell_is 2 7 "No Communication"
  local frames
  frames=$(frames_in_sim)
  link_to_sim
  check "the old owner lives on, holding tarvok's pty" kill -0 "$OLD_OWNER_PID"
  check "row 25 says the silent port is let go" wait_until 60 notice_shown
  check "the trace says why" traced "port silent for 3 poll cycles"
  check "frames reach the simulator through the pty the link names now" wait_until 10 more_frames_than "$frames"
  check "row 25 clears" wait_until 10 row_25_clear
  check "the status comes back" wait_until 16 status_shown
}

# --- the scenarios ----------------------------------------------------------------------------

start_sim
write_ini 1 10 0 0 0 0
link_to_sim
if start_on_link; then
  check_pty_taken_by_another_program
  keys F7
  check "F7 exits with 0" exited_with 0 10
fi
next_scenario
rm -f "$WORK/tarvok.trace"

write_ini 1 10 0 0 0 0
check_silent_port_let_go
keys F7
check "F7 exits with 0" exited_with 0 10

finish
