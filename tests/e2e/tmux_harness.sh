# Sourced by the end-to-end checks: runs tarvok in a private tmux server and tarvok-sim on a pty,
# reads the screen back and counts the results. Everything it starts is ended on exit.
#
#   source tests/e2e/tmux_harness.sh BUILD_DIR NAME
#
# Layout of the scratch folder $WORK: app/ is tarvok's current folder (and nothing else is put
# there); the tmux socket, the pane script, its exit code and tty settings, the simulator's
# control FIFO, output and trace live beside it. KEEP_WORK=DIR keeps a copy of the folder there,
# for a look after a failure.

set -uo pipefail
export LC_ALL=C.UTF-8 # the pane's box characters count as one column each in ${line:col:len}
unset TMUX # our own server, even when the checks run inside a tmux session

BUILD=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/tarvok-$2.XXXXXX")
APP="$WORK/app"
SIM_PID=""
PTY=""
FAILURES=0
CHECK_LIMIT_SECONDS=${CHECK_LIMIT_SECONDS:-150}
mkdir "$APP"

# The server's socket lives in the scratch folder, so nothing of it outlasts the check.
tmx() { tmux -S "$WORK/tmux.sock" "$@"; }

# Ended: no process, or a zombie waiting to be reaped (the name in stat may hold blanks).
process_gone() { # pid
  local state
  state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d ' ' -f 1)
  [ -z "$state" ] || [ "$state" = Z ]
}

# Ends the tmux server and waits until it has gone: a session made while it is still going down
# would go down with it.
stop_tmux_server() {
  local pid
  pid=$(tmx display-message -p '#{pid}' 2>/dev/null) || return 0
  tmx kill-server 2>/dev/null
  wait_until 5 process_gone "$pid"
}

stop_tarvok() {
  local pid
  pid=$(cat "$WORK/tarvok.pid" 2>/dev/null) || return 0
  grep -qs tarvok "/proc/$pid/cmdline" && kill "$pid" 2>/dev/null
  return 0
}

cleanup() {
  trap - EXIT INT TERM HUP
  stop_tarvok
  stop_tmux_server
  if [ -n "$SIM_PID" ]; then
    kill "$SIM_PID" 2>/dev/null
    wait_until 2 sim_gone || kill -KILL "$SIM_PID" 2>/dev/null
    wait "$SIM_PID" 2>/dev/null
  fi
  exec 7>&- 2>/dev/null
  [ -n "${WATCHDOG_PID:-}" ] && kill "$WATCHDOG_PID" 2>/dev/null
  [ -n "${KEEP_WORK:-}" ] && cp -r "$WORK" "$KEEP_WORK"
  rm -rf "$WORK"
}
trap cleanup EXIT
trap 'echo "FAIL - interrupted"; exit 1' INT TERM HUP

# A check that gets stuck anyway is ended, and its cleanup still runs.
(
  trap 'kill $! 2>/dev/null; exit 0' TERM
  sleep "$CHECK_LIMIT_SECONDS" &
  wait $!
  echo "FAIL - gave up after $CHECK_LIMIT_SECONDS s"
  kill -TERM $$
) &
WATCHDOG_PID=$!

pass() { echo "ok   - $*"; }
fail() { echo "FAIL - $*"; FAILURES=$((FAILURES + 1)); }
check() { # description command...
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}
finish() {
  if [ "$FAILURES" -eq 0 ]; then echo "all passed"; exit 0; fi
  echo "$FAILURES failed"
  exit 1
}

# Polls `command...` five times a second for at most `seconds`.
wait_until() { # seconds command...
  local tries=$(($1 * 5))
  shift
  while ! "$@"; do
    tries=$((tries - 1))
    [ "$tries" -le 0 ] && return 1
    sleep 0.2
  done
}

write_ini() { # redundant_flag user_addr com_port user_br user_ps display_type
  printf 'redundant_flag = %s\nuser_addr = %s\ncom_port = %s\nuser_br = %s\nuser_ps = %s\ndisplay_type = %s\n' \
    "$@" >"$APP/tarvok.ini"
}

# --- the pane ---------------------------------------------------------------------------------

# Runs `program args...` in app/ in an 80 x 30 pane (PANE_ROWS=24 for a lower one); afterwards the pane prints EXIT=<code>, and
# the tty settings it was left with go to stty.txt.
run_in_pane() { run_in_pane_sized 80 "${PANE_ROWS:-30}" "$@"; }

run_in_pane_sized() { # columns rows program args...
  local columns=$1 rows=$2 quoted
  shift 2
  quoted=$(printf '%q ' "$@")
  cat >"$WORK/pane.sh" <<EOF
cd $(printf '%q' "$APP")
sh -c 'echo \$\$ > ../tarvok.pid; exec "\$0" "\$@"' $quoted
echo "EXIT=\$?" | tee ../exit.txt
stty -a > ../stty.txt
exec sleep 600
EOF
  tmx -f /dev/null new-session -d -x "$columns" -y "$rows" "bash --norc --noprofile $WORK/pane.sh"
}

# Ends the pane and empties app/ for the next scenario.
next_scenario() {
  stop_tarvok
  stop_tmux_server
  rm -rf "$APP" "$WORK/tarvok.pid" "$WORK/exit.txt" "$WORK/stty.txt"
  mkdir "$APP"
}

keys() { tmx send-keys "$@"; }
screen() { tmx capture-pane -p; }
shows() { screen | grep -qF -- "$1"; }
shows_not() { ! shows "$1"; }
screen_row() { screen | sed -n "${1}p"; }
cell() { # row col length: the text at that 1-based position
  local line
  line=$(screen_row "$1")
  printf '%s' "${line:$(($2 - 1)):$3}"
}
cell_is() { [ "$(cell "$1" "$2" "${#3}")" = "$3" ]; }

# The pane as it stands, indented, for a look after a failure.
show_screen() { screen | sed 's/^/  | /'; }

# Waits for a text and sends the keys that answer it.
answer() { # seconds text keys...
  local seconds=$1 text=$2
  shift 2
  wait_until "$seconds" shows "$text" || { fail "the screen shows \"$text\""; show_screen; return 1; }
  keys "$@"
}

exit_code() { sed -n 's/^EXIT=//p' "$WORK/exit.txt" 2>/dev/null; }
exited_with() { # code [seconds]
  wait_until "${2:-10}" test -s "$WORK/stty.txt" && [ "$(exit_code)" = "$1" ]
}

# The pane is back in the shell's screen, showing its echo, and the tty is in cooked mode again.
terminal_restored() {
  wait_until 5 shows "EXIT=" || return 1
  [ "$(tmx display-message -p '#{alternate_on}')" = 0 ] || return 1
  shows_not "QUORVEX" && shows_not "STATUS SCREEN" || return 1
  grep -Eq '(^|[ ;])icanon([ ;]|$)' "$WORK/stty.txt" && grep -Eq '(^|[ ;])echo([ ;]|$)' "$WORK/stty.txt"
}

# --- other programs ---------------------------------------------------------------------------

end_process() { # pid: killed and reaped; nothing for an empty pid
  [ -n "$1" ] || return 0
  kill -KILL "$1" 2>/dev/null
  wait "$1" 2>/dev/null
  return 0
}

# A port named through a link, as socat's link= makes it at $LINK. The link itself, not where
# it leads: a new owner may get the pty number of the one it follows, but its link is made anew.
link_identity() { stat -c '%i %z' "$LINK" 2>/dev/null; }
link_made_anew() { [ -n "$(readlink "$LINK" 2>/dev/null)" ] && [ "$(link_identity)" != "$1" ]; }
# A socat (OWNER_PID) that makes the link to a new pty and carries its bytes to `far_side`.
make_link() { # far_side (a socat address)
  local before
  before=$(link_identity)
  socat pty,link="$LINK",rawer "$1" 2>>"$WORK/socat.log" &
  OWNER_PID=$!
  wait_until 5 link_made_anew "$before" || { fail "socat makes the link"; finish; }
}

# --- the simulator ----------------------------------------------------------------------------

# Starts tarvok-sim on a pty with its trace in trace.log and control commands through fd 7.
start_sim() { # extra simulator arguments...
  mkfifo "$WORK/sim-control"
  exec 7<>"$WORK/sim-control" # held open both ways, so the simulator never reads an end of input
  "$BUILD/tarvok-sim" --pty --trace "$@" <"$WORK/sim-control" >"$WORK/sim.out" 2>"$WORK/trace.log" 7>&- &
  SIM_PID=$!
  wait_until 5 test -s "$WORK/sim.out" || { fail "tarvok-sim prints its pty path"; finish; }
  PTY=$(head -n 1 "$WORK/sim.out")
}

sim_replies() { grep -c '^ok: ' "$WORK/sim.out"; }
more_sim_replies_than() { [ "$(sim_replies)" -gt "$1" ]; }
sim_command() { # command: sends it and waits for the simulator to accept it
  local before
  before=$(sim_replies)
  echo "$*" >&7
  wait_until 5 more_sim_replies_than "$before"
}

sim_alive() { kill -0 "$SIM_PID" 2>/dev/null; }
sim_gone() { process_gone "$SIM_PID"; }

# tarvok on the simulator from a stored configuration, through the splash to the status screen.
start_on_sim() {
  run_in_pane "$BUILD/tarvok" --port "$PTY"
  answer 10 "Use last values" Enter || return 1
  answer 10 "Strike any key" Space || return 1
  wait_until 10 shows "STATUS SCREEN" || { fail "the status screen appears"; return 1; }
}

# Frames the simulator received, one "seconds frame" line each, in order (the frame without CR).
received_frames() {
  sed -n 's/^\[ *\([0-9.]*\)\] rx \(.*\)<CR>$/\1 \2/p' "$WORK/trace.log"
}
frame_received() { received_frames | awk '{ print $2 }' | grep -qxF -- "$1"; }
frames_to() { received_frames | awk '{ print $2 }' | grep -c "^$1"; }
polled_again() { [ "$(frames_to "$1")" -gt "$2" ]; }  # prefix count: more frames to it than count
sim_shows() { # text: the simulator's show output contains it
  local before
  before=$(wc -l <"$WORK/sim.out")
  echo "show" >&7
  sleep 0.3
  tail -n +"$((before + 1))" "$WORK/sim.out" | grep -qF -- "$1"
}

# Seconds from the first received frame to the first one that starts with the prefix.
first_frame_after_start() { # prefix
  received_frames | awk -v p="$1" 'NR == 1 { t0 = $1 } index($2, p) == 1 { printf "%.3f\n", $1 - t0; exit }'
}

between() { # low value high
  [ -n "$2" ] && awk -v lo="$1" -v v="$2" -v hi="$3" 'BEGIN { exit !(v >= lo && v <= hi) }'
}

# --- HTTP -------------------------------------------------------------------------------------

# A TCP port free on the loopback address now (the kernel's choice), for a server of this check's.
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
