# Sourced by the shell benchmarks: tarvok-sim on a pty (redundant installation,
# 19200 baud) and the real tarvok on it in a detached tmux pane of 80 x 30, in
# a scratch folder, and their cleanup. The caller sets `build` (holding
# tarvok and tarvok-sim) and `socket` (its own tmux server).
work=""
sim_pid=""
tarvok_pid=""
pty=""

# tarvok still writes its fault history on the way out: the folder goes only
# once it has ended.
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  if [[ -n "$tarvok_pid" ]]; then
    for _ in $(seq 50); do [[ -e "/proc/$tarvok_pid" ]] || break; sleep 0.1; done
  fi
  if [[ -n "$sim_pid" ]]; then kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true; fi
  if [[ -n "$work" ]]; then rm -rf "$work" || true; fi
  sim_pid=""
  tarvok_pid=""
  work=""
}
trap cleanup EXIT

# Waits up to $2 seconds for text $1 on the pane.
wait_for_pane() { # text seconds
  local deadline=$((SECONDS + $2))
  until tmux -L "$socket" capture-pane -p -t bench | grep -q "$1"; do
    (( SECONDS < deadline )) || { echo "timed out waiting for \"$1\"" >&2; return 1; }
    sleep 0.1
  done
}

# A new scratch folder in `work`, its name beginning with $1, with the
# tarvok.ini of the installation.
make_work_folder() { # name
  work=$(mktemp -d "/tmp/$1-XXXXXX")
  printf 'redundant_flag = 1\nuser_addr = 10\ncom_port = 0\nuser_br = 6\nuser_ps = 0\ndisplay_type = 0\n' \
    > "$work/tarvok.ini"
}

# The simulator, with any more arguments given: sets sim_pid and pty.
start_simulator() { # tarvok-sim arguments...
  "$build/tarvok-sim" --pty --baud 19200 "$@" < /dev/null > "$work/sim.out" 2> "$work/sim.err" &
  sim_pid=$!
  local deadline=$((SECONDS + 5))
  until [[ -s "$work/sim.out" ]]; do
    (( SECONDS < deadline )) || { echo "tarvok-sim printed no pty" >&2; return 1; }
    sleep 0.05
  done
  pty=$(head -n 1 "$work/sim.out")
}

# tarvok on the simulator's pty, past "Use last values": sets tarvok_pid.
start_tarvok() { # tarvok arguments...
  tmux -L "$socket" new-session -d -s bench -x 80 -y 30 "cd '$work' && exec '$build/tarvok' --port '$pty' $*"
  tarvok_pid=$(tmux -L "$socket" display-message -p -t bench '#{pane_pid}')
  wait_for_pane "Use last values" 10
  tmux -L "$socket" send-keys -t bench Enter
}
