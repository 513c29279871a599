#!/usr/bin/env bash
# tarvok through a terminal server: ser2net on a loopback port in front of tarvok-sim's pty
# (the device model at no parity, since a pty behind the server cannot frame parity).
#  - rfc2217://: polling fills the status screen, the frames arrive at the simulator, tarvok's
#    own trace has them; the switch unit's baud rate changed from the comm/util page moves the
#    pty behind the server along and polling goes on at the new rate; the server going away
#    shows the notice on row 25 and the devices fall silent; the server back, the port is at
#    the rate in force and polling resumes.
#  - a line change through the port interface (set_baud, set_parity over RFC 2217) reaches the
#    pty behind the server: the simulator reads the new rate back and answers only at it.
#  - tcp: (raw stream, settings fixed on the server): polling at the fixed rate.
# Usage: bash tests/e2e/terminal_server_check.sh BUILD_DIR
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" terminal-server

SER2NET_PID=""
stop_ser2net() {
  [ -n "$SER2NET_PID" ] || return 0
  kill "$SER2NET_PID" 2>/dev/null
  wait "$SER2NET_PID" 2>/dev/null
  SER2NET_PID=""
}
trap 'stop_ser2net; cleanup' EXIT

command -v ser2net >/dev/null || { fail "ser2net is installed (scripts/setup.sh)"; finish; }

# A free port below the kernel's range for outgoing connections: there no connection of another
# program running meanwhile takes it while ser2net is down, and tarvok's own reconnection cannot
# end up connected to itself. -u: no UUCP lock file, nothing outside the scratch folder.
SERVICE=$(python3 - <<'PYTHON'
import random, socket
low = int(open("/proc/sys/net/ipv4/ip_local_port_range").read().split()[0])
for port in random.sample(range(max(1024, low - 12000), low), 200):
    with socket.socket() as s:
        try:
            s.bind(("127.0.0.1", port))
        except OSError:
            continue
        print(port)
        break
PYTHON
)
[ -n "$SERVICE" ] || { fail "a free loopback port is found for ser2net"; finish; }
listening() { python3 -c "import socket; socket.create_connection(('127.0.0.1', $SERVICE), 1).close()" 2>/dev/null; }

start_ser2net() { # accepter kind: rfc2217 or tcp
  local accepter="tcp,127.0.0.1,$SERVICE"
  [ "$1" = rfc2217 ] && accepter="telnet(rfc2217),$accepter"
  cat >"$WORK/ser2net.yaml" <<YAML
connection: &line
  accepter: $accepter
  connector: serialdev,$PTY,9600n82,local
YAML
  ser2net -n -d -u -c "$WORK/ser2net.yaml" >>"$WORK/ser2net.log" 2>&1 &
  SER2NET_PID=$!
  wait_until 5 listening || { fail "ser2net listens on 127.0.0.1:$SERVICE"; return 1; }
}

start_through_server() { # port
  run_in_pane "$BUILD/tarvok" --port "$1" --trace "$WORK/tarvok.trace"
  answer 10 "Use last values" Enter || return 1
  answer 10 "Strike any key" Space || { screen; return 1; }
  wait_until 10 shows "STATUS SCREEN" || { fail "the status screen appears"; return 1; }
}

polled_values_shown() { cell_is 2 7 "CPX-880 V1.0" && cell_is 2 37 "MVX-7700 V2.10" && cell_is 2 63 "MVX-7700 V2.10" &&
  cell_is 7 34 "14250.000" && cell_is 18 61 "35 C"; }
frames_seen() { received_frames | awk '{ print $2 }' | sort -u; }
sim_got() { frames_seen | grep -qxF -- "$1"; }
answers_sent() { grep -c '\] tx >' "$WORK/trace.log"; }
more_answers_than() { [ "$(answers_sent)" -gt "$1" ]; }
traced() { grep -qF -- "$1" "$WORK/tarvok.trace"; }

check_polling() { # what
  check "$1: one poll cycle fills the status screen" wait_until 16 polled_values_shown
  # The screen is filled by unit B's PACMS_ answer; its PACFS_ is still to come.
  for frame in "<10/ET_" "<10/PACOS_" "<10/PACFS_" "<11/PACOS_" "<11/PGM_" "<12/PACMS_" "<12/PACFS_"; do
    check "$1: the simulator received $frame" wait_until 5 sim_got "$frame"
  done
}

check_tarvok_trace() {
  check "tarvok's trace has the switch unit's ET_ frame" traced " tx switch 10 <10/ET_<CR>"
  check "tarvok's trace has its answer" traced " rx switch 10 >10/ET_- CPX-880 V1.0<CR>A - MVX-7700 V2.10<CR>B - MVX-7700 V2.10<CR>]"
  check "every trace line is stamped to the millisecond" \
    bash -c "! grep -Ev '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3} ' '$WORK/tarvok.trace'"
}

NOTICE="port 127.0.0.1:$SERVICE lost - retrying"

check_server_lost_and_back() {
  stop_ser2net
  check "the server gone: row 25 says \"$NOTICE\"" wait_until 10 cell_is 25 3 "$NOTICE"
  check "the switch unit falls silent through its time-out" wait_until 16 cell_is 2 7 "No Communication"
  local answers
  answers=$(answers_sent)
  start_ser2net rfc2217 || return 1
  check "the server back: the notice goes within a few seconds" wait_until 10 bash -c "! tmux -S '$WORK/tmux.sock' capture-pane -p | grep -qF '$NOTICE'"
  check "polling resumes: the devices answer again" wait_until 16 more_answers_than "$answers"
  check "the switch unit's status comes back" wait_until 16 cell_is 2 7 "CPX-880 V1.0"
  check "the reopened port runs at the rate in force: 19200 on the pty" sim_line_is "19200 baud, PARODD off"
  check "tarvok's trace notes the loss and the return" \
    bash -c "grep -q ' -- port 127.0.0.1:$SERVICE lost\$' '$WORK/tarvok.trace' && grep -q ' -- port back\$' '$WORK/tarvok.trace'"
}

# The comm/util page programs the switch unit to 19200; the port follows over RFC 2217 and
# polling goes on at the new rate. The pty behind the server shows the rate.
check_baud_change_from_the_page() {
  keys F3
  wait_until 10 shows "COMM/UTIL SCREEN" || { fail "F3 shows the comm/util screen"; return 1; }
  wait_until 16 cell_is 7 18 "9600" || { fail "the switch unit's baud rate reads 9600"; return 1; }
  keys Down Space
  check "Space offers 19200 for the switch unit" wait_until 5 cell_is 7 18 "19200"
  local answers
  answers=$(answers_sent)
  keys Enter Enter  # a new rate of the line is asked about first
  check "the simulator received <10/BR_19200" wait_until 10 sim_got "<10/BR_19200"
  check "the switch unit took it: its answer is in tarvok's trace" wait_until 10 traced " rx switch 10 >10/BR_19200<CR>]"
  check "the port followed: the pty behind the server runs at 19200" wait_until 5 sim_line_is "19200 baud, PARODD off"
  check "polling goes on at the new rate" wait_until 16 more_answers_than "$((answers + 5))"
  keys F1
  wait_until 10 shows "STATUS SCREEN" || fail "F1 shows the status screen again"
}

# --- the line through the port interface ------------------------------------------------------

probe_reply() { # command: sends it to the probe, prints its one-line reply
  echo "$1" >&"${PROBE[1]}"
  local reply
  IFS= read -r -t 10 reply <&"${PROBE[0]}" || reply="(no reply)"
  printf '%s' "$reply"
}
# The simulator's answer to "line", asked once.
sim_line_now() {
  local before
  before=$(grep -c '^ok: pc line' "$WORK/sim.out")
  echo line >&7
  wait_until 5 bash -c "[ \$(grep -c '^ok: pc line' '$WORK/sim.out') -gt $before ]" || return 1
  grep '^ok: pc line' "$WORK/sim.out" | tail -n 1
}
line_reads() { [ "$(sim_line_now)" = "ok: pc line $1" ]; }
# The probe's "ok" means the request went out: the server sets the pty a moment later.
sim_line_is() { # text
  wait_until 5 line_reads "$1"
}
expect_reply() { # command expected
  local got
  got=$(probe_reply "$1")
  check "probe \"$1\" -> \"$2\" (got \"$got\")" test "$got" = "$2"
}

ET_ANSWER="answer >10/ET_- CPX-880 V1.0<CR>A - MVX-7700 V2.10<CR>B - MVX-7700 V2.10<CR>]"

check_line_changes() {
  coproc PROBE { "$BUILD/tarvok-line-probe" "rfc2217://127.0.0.1:$SERVICE" 2>&1; }
  local opened
  IFS= read -r -t 10 opened <&"${PROBE[0]}"
  check "the probe opens the port over RFC 2217" test "$opened" = "ok open"
  expect_reply "line 9600 none" "ok"
  expect_reply "ask <10/ET_" "$ET_ANSWER"
  check "the pty behind the server runs at 9600" sim_line_is "9600 baud, PARODD off"
  expect_reply "baud 4800" "ok"
  expect_reply "report" "ok reported 4800"
  check "set_baud(4800) reached the pty behind the server" sim_line_is "4800 baud, PARODD off"
  expect_reply "ask <10/ET_" "no answer"
  check "the simulator takes the switch unit to 4800" sim_command "set S BR 4800"
  expect_reply "ask <10/ET_" "$ET_ANSWER"
  expect_reply "parity odd" "ok"
  check "set_parity(odd) reached the pty behind the server" sim_line_is "4800 baud, PARODD on"
  expect_reply "parity even" "ok"
  check "set_parity(even) too" sim_line_is "4800 baud, PARODD off"
  exec {PROBE[1]}>&-
  wait "$PROBE_PID" 2>/dev/null
}

# --- the scenarios ----------------------------------------------------------------------------

start_sim --parity none
write_ini 1 10 0 0 2 0
start_ser2net rfc2217 || finish
if start_through_server "rfc2217://127.0.0.1:$SERVICE"; then
  check_polling "rfc2217"
  check_tarvok_trace
  check_baud_change_from_the_page
  check_server_lost_and_back
  keys F7
  check "F7 exits with 0" exited_with 0 10
fi
next_scenario

check "the switch unit back at 9600 for the probe" sim_command "set S BR 9600"
check_line_changes
check "the switch unit back at 9600" sim_command "set S BR 9600"
stop_ser2net
next_scenario

start_ser2net tcp || finish
write_ini 1 10 0 0 2 0
mv -f "$WORK/tarvok.trace" "$WORK/rfc2217.trace" # kept beside the tcp one, for a look after a failure
if start_through_server "tcp:127.0.0.1:$SERVICE"; then
  check_polling "tcp"
  check_tarvok_trace
  keys F7
  check "F7 exits with 0" exited_with 0 10
fi

finish
