#!/usr/bin/env bash
# tarvok --headless --http on a simulated redundant installation, as a site's scripts and
# Prometheus use it: the state and the fault history as JSON and CSV, /metrics that promtool
# accepts, /healthz following the port, the event stream resumed with Last-Event-ID after a
# dropped connection (and told to resync when what it missed is gone), and every kind of bad
# input: unknown paths, other methods, heads over 8 KiB, more than 64 connections, idle and slow
# clients, a client that stops reading its event stream, a port already in use.
# Usage: bash tests/e2e/http_check.sh BUILD_DIR
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" http

CLIENT="$(dirname "$0")/tools/http_client.py"
HTTP_PORT=$(free_port)
BASE="http://127.0.0.1:$HTTP_PORT"
ERR="$WORK/headless.err"
TARVOK_PID=""
STREAM_PID=""

stop_all() {
  [ -n "$STREAM_PID" ] && kill "$STREAM_PID" 2>/dev/null
  [ -n "$TARVOK_PID" ] && kill "$TARVOK_PID" 2>/dev/null
}
trap 'stop_all; cleanup' EXIT

status_of() { curl -s -o /dev/null -w '%{http_code}' "$@"; }
# A Python expression on the state: s the whole, f(slot, name) a field, i(slot, item) a fault item.
state_says() {
  curl -sf "$BASE/api/v1/state" | python3 -c "
import json, sys
s = json.load(sys.stdin)
d = {x['slot']: x for x in s['devices']}
f = lambda slot, name: next(x for x in d[slot]['fields'] if x['name'] == name)
i = lambda slot, item: next(x for x in d[slot]['faults'] if x['item'] == item)
sys.exit(0 if ($1) else 1)" 2>/dev/null
}
last_id() { sed -n 's/^id: //p' "$1" | tail -n 1; }
has_event() { # file name text: an event of that name whose data holds the text
  awk -v n="event: $2" -v t="$3" '$0 == n { e = 1; next } e && index($0, t) { found = 1 } /^$/ { e = 0 } END { exit !found }' "$1"
}
promtool_clean() {
  local output
  output=$(curl -sf "$BASE/metrics" | promtool check metrics 2>&1) && [ -z "$output" ] || { echo "promtool: $output"; return 1; }
}

start_sim
write_ini 1 10 0 0 0 0
(cd "$APP" && exec "$BUILD/tarvok" --headless --port "$PTY" --http "127.0.0.1:$HTTP_PORT" --metrics-label e2e \
  </dev/null >"$WORK/headless.out" 2>"$ERR") &
TARVOK_PID=$!

check "its start line says where it serves" wait_until 5 grep -qF "; serving headless, http 127.0.0.1:$HTTP_PORT" "$ERR"
check "/healthz is 200 and says it polls" wait_until 5 eval '[ "$(curl -s "$BASE/healthz")" = polling ]'
check "the state has every device's identity within the first poll cycle" \
  wait_until 16 state_says "[x['identity'] for x in s['devices']] == ['CPX-880 V1.0', 'MVX-7700 V2.10', 'MVX-7700 V2.10']"
check "unit A's UCF as text and as hertz, once read" \
  wait_until 16 state_says "f('A', 'UCF')['text'] == '14250.000' and f('A', 'UCF')['value'] == 14250000000 and f('A', 'UCF')['unit'] == 'Hz'"
check "the switch unit's XVA supply in volts, the uplink on A in AUTO" \
  state_says "f('switch', 'XVA')['value'] == 14.3 and s['paths'][0] == {'name': 'uplink', 'unit': 'A', 'mode': 'AUTO'}"
check "no device silent, the port up, polling, the version and the start" \
  state_says "s['silent'] == [] and s['port']['up'] and s['polling']['runs'] and s['version'] == '$("$BUILD/tarvok" --version | cut -d' ' -f2)' and s['started'][10] == 'T'"

check "promtool check metrics accepts /metrics with no warning" promtool_clean
curl -s "$BASE/metrics" >"$WORK/metrics"
check "/metrics is the exposition, with its installation label" \
  grep -qx 'tarvok_device_up{installation="e2e",device="unit_b"} 1' "$WORK/metrics"
check "its HELP says the values are of the last poll" grep -q "^# HELP tarvok_frequency_hertz .*last poll" "$WORK/metrics"
curl -sI "$BASE/metrics" >"$WORK/metrics.head"
check "/metrics is Prometheus's text format" grep -qi "^content-type: text/plain; version=0.0.4" "$WORK/metrics.head"

# The event stream, dropped and resumed.
curl -sN "$BASE/api/v1/events" >"$WORK/events1" &
STREAM_PID=$!
check "the simulator takes \"fault A HPA on\"" sim_command "fault A HPA on"
check "the stream carries the fault" wait_until 16 has_event "$WORK/events1" fault '"device":"A","field":"HPA"'
kill "$STREAM_PID"
STREAM_PID=""
seen=$(last_id "$WORK/events1")
check "the simulator takes \"fault A HPA off\" while no stream is open" sim_command "fault A HPA off"
check "the state has the fault cleared (OK*)" wait_until 16 state_says "i('A', 'HPA')['state'] == 'cleared'"
curl -sN -H "Last-Event-ID: $seen" "$BASE/api/v1/events" >"$WORK/events2" &
STREAM_PID=$!
check "a stream resumed with Last-Event-ID gets the change it missed" \
  wait_until 2 has_event "$WORK/events2" fault_changed '"device":"A","field":"HPA","before":"fault","after":"cleared"'
check "and goes on from the next number" \
  test "$(sed -n 's/^id: //p' "$WORK/events2" | head -n 1)" = "$((seen + 1))"
kill "$STREAM_PID"
STREAM_PID=""
curl -sN --max-time 2 -H "Last-Event-ID: 999999" "$BASE/api/v1/events" >"$WORK/events3"
check "a number it does not know gets a resync" has_event "$WORK/events3" resync '"sequence":'

check "the fault is in /api/v1/faults, its time in ISO 8601 with the zone" \
  eval 'curl -s "$BASE/api/v1/faults?device=A&item=HPA" | python3 -c "
import json, re, sys
r = json.load(sys.stdin)[\"faults\"]
sys.exit(0 if len(r) == 1 and re.fullmatch(r\"\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}[+-]\\d\\d:\\d\\d\", r[0][\"time\"]) else 1)"'
curl -s "$BASE/api/v1/faults?format=csv" | tr -d '\r' >"$WORK/faults.csv"
check "and in CSV with a header" \
  eval '[ "$(head -n 1 "$WORK/faults.csv")" = time,device,equipment,item,text ] && grep -q ",A,Unit A,HPA,HPA:  High Power Amplifier fault$" "$WORK/faults.csv"'
curl -s "$BASE/faults" >"$WORK/faults.html"
check "and on the /faults page" grep -qF '<td class="item">HPA</td>' "$WORK/faults.html"

# Bad input.
check "an unknown path is 404" test "$(status_of "$BASE/index.html")" = 404
check "a path out of the routes is 404, never a file" test "$(status_of --path-as-is "$BASE/static/../../etc/passwd")" = 404
curl -s -i -X POST -d x=1 "$BASE/api/v1/state" | tr -d '\r' >"$WORK/post"
check "POST is 405 with the methods allowed" eval '[[ "$(head -n 1 "$WORK/post")" == *" 405 "* ]] && grep -qx "Allow: GET, HEAD" "$WORK/post"'
check "PUT is 405" test "$(status_of -X PUT "$BASE/metrics")" = 405
check "a request for another host name (DNS rebinding) is 403" \
  test "$(status_of -H "Host: rebound.example.net:$HTTP_PORT" "$BASE/api/v1/state")" = 403
curl -s -I "$BASE/" -o "$WORK/head" -w '%{size_download}' >"$WORK/head.size"
check "HEAD of the page has its headers and no body" \
  eval 'grep -qi "^content-type: text/html" "$WORK/head" && [ "$(cat "$WORK/head.size")" = 0 ]'
check "a head of 7 KiB is served" test "$(python3 "$CLIENT" head "$HTTP_PORT" 7000)" = 200
check "a head over 8 KiB is refused with 431" test "$(python3 "$CLIENT" head "$HTTP_PORT" 8300)" = 431
check "64 connections are served and the 65th is told 503" test "$(python3 "$CLIENT" crowd "$HTTP_PORT" 64)" = "503 200"

# The three that take the time limit, side by side.
python3 "$CLIENT" idle "$HTTP_PORT" >"$WORK/idle" &
idle_pid=$!
python3 "$CLIENT" slow "$HTTP_PORT" >"$WORK/slow" &
slow_pid=$!
python3 "$CLIENT" stalled "$HTTP_PORT" >"$WORK/stalled" &
stalled_pid=$!
wait "$idle_pid" "$slow_pid" "$stalled_pid"
check "an idle client is dropped after 30 s ($(cat "$WORK/idle") s)" between 29.5 "$(cat "$WORK/idle")" 33
check "a client that sends a byte every 2 s is dropped after 30 s ($(cat "$WORK/slow") s)" between 29.5 "$(cat "$WORK/slow")" 33
read -r stalled_how stalled_last <"$WORK/stalled"
check "a client that stops reading its event stream is dropped ($(cat "$WORK/stalled"))" test "$stalled_how" = dropped
check "before it had all of the events" state_says "s['sequence'] > ${stalled_last:-0}"
check "polling went on all the while" eval '[ "$(curl -s "$BASE/healthz")" = polling ]'

# A second tarvok on the same port does not start.
mkdir "$WORK/second"
cp "$APP/tarvok.ini" "$WORK/second/"
(cd "$WORK/second" && exec "$BUILD/tarvok" --headless --port "$PTY" --http "127.0.0.1:$HTTP_PORT" </dev/null \
  >/dev/null 2>"$WORK/second.err")
code=$?
check "a port in use ends a second tarvok with 1" test "$code" = 1
check "and says why" grep -qF "tarvok: --http 127.0.0.1:$HTTP_PORT: Address already in use" "$WORK/second.err"

# The face's module: mapped only with --http, and missing it ends the start before polling.
maps_microhttpd() { grep -q 'libmicrohttpd' "/proc/$1/maps"; }
check "with --http, libmicrohttpd is mapped" maps_microhttpd "$TARVOK_PID"
mkdir "$WORK/plain"
cp "$APP/tarvok.ini" "$WORK/plain/"
# A simulator of its own: the first one's port is locked by the tarvok above.
mkfifo "$WORK/plain-sim-control"
exec 8<>"$WORK/plain-sim-control" # held open, so the simulator never reads an end of input
"$BUILD/tarvok-sim" --pty <"$WORK/plain-sim-control" >"$WORK/plain-sim.out" 2>/dev/null 8>&- &
PLAIN_SIM_PID=$!
wait_until 5 test -s "$WORK/plain-sim.out"
PLAIN_PTY=$(head -n 1 "$WORK/plain-sim.out")
(cd "$WORK/plain" && exec "$BUILD/tarvok" --headless --port "$PLAIN_PTY" </dev/null >/dev/null 2>"$WORK/plain.err") &
PLAIN_PID=$!
check "without --http it polls" wait_until 16 grep -qF "<6>tarvok: switch unit answers" "$WORK/plain.err"
check "and maps nothing of libmicrohttpd or GnuTLS" \
  eval '! grep -qE "libmicrohttpd|libgnutls" "/proc/$PLAIN_PID/maps"'
kill -TERM "$PLAIN_PID"
wait "$PLAIN_PID"
mkdir "$WORK/alone"
cp "$BUILD/tarvok" "$WORK/alone/"
rm -f "$WORK/plain/tarvok.flt"
(cd "$WORK/plain" && exec "$WORK/alone/tarvok" --headless --port "$PLAIN_PTY" --http "127.0.0.1:$(free_port)" \
  </dev/null >/dev/null 2>"$WORK/alone.err")
code=$?
check "--http without its module ends the start with 1" test "$code" = 1
check "and says which file it looked for, and where" \
  grep -qF "<3>tarvok: --http: cannot load the HTTP face: tarvok-http.so is in none of $WORK/alone" "$WORK/alone.err"
check "before it started polling" test ! -e "$WORK/plain/tarvok.flt"
kill "$PLAIN_SIM_PID"

# The port lost: the simulator ends and its pty goes with it.
kill "$SIM_PID"
check "/healthz is 503 while the port is lost, and says so" \
  wait_until 10 eval '[ "$(status_of "$BASE/healthz")" = 503 ] && [[ "$(curl -s "$BASE/healthz")" == "port lost: serial port /dev/pts/"* ]]'
check "the state says the port is down" state_says "not s['port']['up'] and s['polling']['paused_by'] == 'port_lost'"
kill -TERM "$TARVOK_PID"
wait "$TARVOK_PID"
code=$?
TARVOK_PID=""
check "SIGTERM ends it with 0" test "$code" = 0
check "nothing but journald's lines on standard error" test "$(grep -vc '^<[0-7]>tarvok: ' "$ERR")" = 0

finish
