#!/usr/bin/env bash
# tarvok --snmp against Debian's snmpd as the AgentX master, on a socket and UDP port of the
# check's own (snmpd started here with its own configuration, as the invoking user), and
# snmptrapd as the trap sink; the installation is tarvok-sim's.
#  1. The full-screen program with no snmpd yet: row 25 says so and polling goes on; snmpd
#     started later: the subtree is registered within 20 s, row 25 clears, and a walk shows
#     the values the terminal shows.
#  2. Headless: a fault set in the simulator reaches snmptrapd as tarvokFault with its
#     varbinds within 2 s of tarvok seeing it, the notification log holds it under its number,
#     a SET is refused with notWritable, snmpd killed and started again answers the walk again
#     within 20 s.
#  3. Headless with no snmpd ever: it polls on, and the error stream says why, once.
# Usage: bash tests/e2e/snmp_check.sh BUILD_DIR
CHECK_LIMIT_SECONDS=${CHECK_LIMIT_SECONDS:-240}
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" snmp

for tool in snmpd snmptrapd snmpwalk snmpget snmpset; do
  command -v "$tool" >/dev/null || PATH="$PATH:/usr/sbin"
  command -v "$tool" >/dev/null || { fail "$tool is installed (scripts/setup.sh installs snmpd, snmp, snmptrapd)"; finish; }
done

ERR="$WORK/headless.err"
SOCKET="$WORK/agentx.sock"
SNMPD_PID=""
TRAPD_PID=""
HEADLESS_PID=""
ENTERPRISE=.1.3.6.1.4.1.32473.1
read -r UDP TRAP_UDP < <(python3 -c '
import socket
s = [socket.socket(socket.AF_INET, socket.SOCK_DGRAM) for _ in range(2)]
for x in s: x.bind(("127.0.0.1", 0))
print(*[x.getsockname()[1] for x in s])')

stop_pid() { [ -n "$1" ] && kill "$1" 2>/dev/null && wait "$1" 2>/dev/null; }
stop_all() { stop_pid "$HEADLESS_PID"; stop_pid "$SNMPD_PID"; stop_pid "$TRAPD_PID"; }
trap 'stop_all; cleanup' EXIT

mkdir -p "$WORK/persist"
cat >"$WORK/snmpd.conf" <<CONF
master agentx
agentXSocket $SOCKET
agentaddress udp:127.0.0.1:$UDP
rocommunity public 127.0.0.1
rwcommunity private 127.0.0.1
trap2sink udp:127.0.0.1:$TRAP_UDP public
CONF
printf 'disableAuthorization yes\n' >"$WORK/snmptrapd.conf"

# No MIB files are read (Debian ships none of the IETF ones): every name is numeric.
start_snmpd() {
  SNMP_PERSISTENT_DIR="$WORK/persist" snmpd -f -C -c "$WORK/snmpd.conf" -Lf "$WORK/snmpd.log" -m "" -M /nonexistent &
  SNMPD_PID=$!
  wait_until 5 test -S "$SOCKET"
}
start_snmptrapd() {
  SNMP_PERSISTENT_DIR="$WORK/persist" snmptrapd -f -C -c "$WORK/snmptrapd.conf" -Lf "$WORK/traps.log" -On \
    -m "" -M /nonexistent "udp:127.0.0.1:$TRAP_UDP" &
  TRAPD_PID=$!
}

manager() { # tool community arguments...
  local tool=$1 community=$2
  shift 2
  "$tool" -v2c -c "$community" -On -t 1 -r 0 -m "" -M /nonexistent 127.0.0.1:"$UDP" "$@"
}
walk() { manager snmpwalk public "$@" 2>/dev/null; }
get_value() { manager snmpget public -Oqv "$1" 2>/dev/null; }
subtree_answers() { walk "$ENTERPRISE.1.1" | grep -q "^$ENTERPRISE.1.1.1.0 = STRING: "; }
# A field's text from the walk, by device index (1 switch, 2 unit A) and name.
field_text() { # device name
  local index
  index=$(walk "$ENTERPRISE.1.3.1.2.$1" | awk -v n="\"$2\"" '$NF == n { split($1, a, "."); print a[length(a)] }')
  [ -n "$index" ] && get_value "$ENTERPRISE.1.3.1.5.$1.$index" | tr -d '"'
}
field_is_read() { local t; t=$(field_text "$1" "$2") && [ -n "$t" ] && [[ "$t" != *X* ]]; }
shows_field() { # device name label: the screen shows "label value" with the walk's value
  local t
  t=$(field_text "$1" "$2") && [ -n "$t" ] && shows "$3$t"
}

# --- 1. full screen, snmpd started after tarvok -----------------------------------------------
start_sim
write_ini 1 10 0 0 0 0
run_in_pane "$BUILD/tarvok" --port "$PTY" --snmp "$SOCKET"
answer 10 "Use last values" Enter || finish
answer 10 "Strike any key" Space || finish
wait_until 10 shows "STATUS SCREEN" || { fail "the status screen appears"; finish; }
check "row 25 says no snmpd is there" wait_until 3 eval 'screen_row 25 | grep -qF "SNMP: no snmpd at $SOCKET - retrying"'
frames=$(frames_to '')
check "polling goes on without snmpd" wait_until 10 polled_again '' "$frames"
start_snmpd
started=$SECONDS
check "snmpd started after tarvok: the walk answers within 20 s" wait_until 20 subtree_answers
echo "     (registered $((SECONDS - started)) s after snmpd started)"
check "row 25 no longer speaks of snmpd" wait_until 3 eval '! screen_row 25 | grep -qF "SNMP:"'
check "unit A's UCF is read" wait_until 16 field_is_read 2 UCF
check "the walk has unit A's UCF as the status screen shows it" shows_field 2 UCF "UCF = "
check "the walk has unit A's UCA as the status screen shows it" shows_field 2 UCA "UCA = "
check "the walk has the switch unit's XVA as the status screen shows it" shows_field 1 XVA "XVA = "
check "the walk has unit A's identity as its heading shows it" \
  eval 'shows "$(get_value "$ENTERPRISE.1.2.1.8.2" | tr -d "\"")"'
check "nothing of net-snmp reached the terminal" eval '! screen | grep -qiE "net-snmp|agentx|warning"'
keys F7
check "F7 exits with 0" exited_with 0 10
next_scenario

# --- 2. headless, with a trap sink; snmpd killed and started again --------------------------------
start_snmptrapd
write_ini 1 10 0 0 0 0
(cd "$APP" && exec "$BUILD/tarvok" --headless --port "$PTY" --snmp "$SOCKET" </dev/null >"$WORK/headless.out" 2>"$ERR") &
HEADLESS_PID=$!
err_has() { grep -qF -- "$1" "$ERR"; }
check "the error stream says the subtree is registered, as information" \
  wait_until 10 err_has "<6>tarvok: SNMP: subtree registered with the AgentX master at $SOCKET"
check "unit A answers" wait_until 16 err_has "<6>tarvok: unit A answers"

trap_line() { grep -F "OID: $ENTERPRISE.0.1" "$WORK/traps.log" 2>/dev/null | tail -n 1; }
check "the simulator takes \"fault A HPA on\"" sim_command "fault A HPA on"
check "tarvok sees the fault" wait_until 16 err_has "<4>tarvok: fault: Unit A: HPA:  High Power Amplifier fault"
check "snmptrapd has tarvokFault within 2 s" wait_until 2 eval '[ -n "$(trap_line)" ]'
line=$(trap_line)
number=$(sed -n "s/.*$ENTERPRISE.1.8.1.0 = Gauge32: \([0-9]*\).*/\1/p" <<<"$line")
check "the notification carries its sequence number" test -n "$number"
check "and unit A as its device" grep -qF "$ENTERPRISE.1.7.1.4.$number = INTEGER: 2" <<<"$line"
check "and HPA as its item" grep -qF "$ENTERPRISE.1.7.1.5.$number = STRING: \"HPA\"" <<<"$line"
check "and the fault's text" grep -qF "$ENTERPRISE.1.7.1.6.$number = STRING: \"HPA:  High Power Amplifier fault\"" <<<"$line"
check "the notification log holds it under its number, as a fault" \
  test "$(get_value "$ENTERPRISE.1.7.1.2.$number")" = 1
check "the last notification's number is that one or later" \
  test "$(get_value "$ENTERPRISE.1.1.17.0")" -ge "$number"
check "the stored fault table has the fault's record" \
  eval 'walk "$ENTERPRISE.1.6.1.6" | grep -qF "HPA:  High Power Amplifier fault"'
check "the fault item's state is fault(5)" eval 'walk "$ENTERPRISE.1.4.1.4.2" | grep -q "INTEGER: 5$"'
set_reply=$(manager snmpset private "$ENTERPRISE.1.1.1.0" s "changed" 2>&1)
check "a SET is refused with notWritable" grep -q notWritable <<<"$set_reply"
check "and changes nothing" test "$(get_value "$ENTERPRISE.1.1.1.0")" = "\"$("$BUILD/tarvok" --version | cut -d' ' -f2)\""

kill -KILL "$SNMPD_PID"
wait "$SNMPD_PID" 2>/dev/null
check "snmpd killed: the error stream says it went away, as a warning" \
  wait_until 5 err_has "<4>tarvok: SNMP: the AgentX master at $SOCKET went away"
rm -f "$SOCKET"
start_snmpd
started=$SECONDS
check "snmpd started again: the walk answers again within 20 s" wait_until 20 subtree_answers
echo "     (registered again $((SECONDS - started)) s after snmpd started)"
check "the error stream says it joined again" \
  wait_until 3 eval '[ "$(grep -cF "SNMP: subtree registered" "$ERR")" = 2 ]'
check "a notification after the restart goes out with the next number" sim_command "silence B"
check "tarvokDeviceLost reaches snmptrapd" wait_until 30 grep -qF "OID: $ENTERPRISE.0.2" "$WORK/traps.log"
lost_number=$(grep -F "OID: $ENTERPRISE.0.2" "$WORK/traps.log" | tail -n 1 | sed -n "s/.*$ENTERPRISE.1.8.1.0 = Gauge32: \([0-9]*\).*/\1/p")
check "its number follows the fault's" test "${lost_number:-0}" -gt "$number"
stop_pid "$HEADLESS_PID"
HEADLESS_PID=""
grep -v '^<[46]>tarvok: ' "$ERR" | sed 's/^/  | /'
check "nothing went to standard output" test ! -s "$WORK/headless.out"
check "every line of the error stream has its priority" test "$(grep -vc '^<[46]>tarvok: ' "$ERR")" = 0
stop_pid "$SNMPD_PID"
SNMPD_PID=""

# --- 3. headless, snmpd never started -----------------------------------------------------------
rm -rf "$APP"/* "$SOCKET"
write_ini 1 10 0 0 0 0
(cd "$APP" && exec "$BUILD/tarvok" --headless --port "$PTY" --snmp "$SOCKET" </dev/null >/dev/null 2>"$ERR") &
HEADLESS_PID=$!
check "no snmpd: the error stream says why, as a warning" \
  wait_until 10 err_has "<4>tarvok: SNMP: no AgentX master at $SOCKET (is snmpd running, with \"master agentx\"?); polling goes on"
check "and polling goes on" wait_until 16 err_has "<6>tarvok: switch unit answers"
sleep 17  # past net-snmp's next try
check "said once however long snmpd stays away" test "$(grep -c 'SNMP:' "$ERR")" = 1
check "still running" kill -0 "$HEADLESS_PID"
maps_netsnmp() { grep -q 'libnetsnmp' "/proc/$1/maps"; }
check "with --snmp, net-snmp is mapped" maps_netsnmp "$HEADLESS_PID"
stop_pid "$HEADLESS_PID"
HEADLESS_PID=""

# --- 4. the face's module: mapped only when asked for, and missing it ends the start ---------
rm -rf "$APP"/*
write_ini 1 10 0 0 0 0
(cd "$APP" && exec "$BUILD/tarvok" --headless --port "$PTY" </dev/null >/dev/null 2>"$ERR") &
HEADLESS_PID=$!
check "without --snmp it polls" wait_until 16 err_has "<6>tarvok: switch unit answers"
check "and maps nothing of net-snmp" eval '! maps_netsnmp "$HEADLESS_PID"'
stop_pid "$HEADLESS_PID"
HEADLESS_PID=""
mkdir -p "$WORK/alone"
cp "$BUILD/tarvok" "$WORK/alone/"
rm -rf "$APP"/*
write_ini 1 10 0 0 0 0
(cd "$APP" && exec "$WORK/alone/tarvok" --headless --port "$PTY" --snmp "$SOCKET" </dev/null >/dev/null 2>"$ERR")
code=$?
check "--snmp without its module ends the start with 1" test "$code" = 1
check "and says which file it looked for, and where" \
  eval 'grep -F "<3>tarvok: --snmp: cannot load the SNMP face: tarvok-snmp.so is in none of $WORK/alone" "$ERR" >/dev/null'
check "before it started polling" test ! -e "$APP/tarvok.flt"

finish
