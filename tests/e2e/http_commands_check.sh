#!/usr/bin/env bash
# Commands over HTTP against the simulator, with tarvok full-screen in tmux: curl programs unit
# B's DCF with an operator's token and the terminal shows it; a viewer's token gets 403 and
# nothing goes on the wire; a wrong token gets 401 and its attempt is in tarvok.audit; a
# switch-over the switch unit makes in AUTO is in the trail and the event stream; a new UCF on
# the unit carrying the uplink gets 409 with the terminal's words and goes with "confirm": true;
# an edited line of the trail makes --verify-audit fail there. Then --read-only refuses commands,
# --http-tokens-for-reading refuses reading without a token, and a tokens file others can read
# refuses the start.
# Usage: bash tests/e2e/http_commands_check.sh BUILD_DIR
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" http-commands

HTTP_PORT=$(free_port)
BASE="http://127.0.0.1:$HTTP_PORT"
STREAM_PID=""
trap '[ -n "$STREAM_PID" ] && kill "$STREAM_PID" 2>/dev/null; cleanup' EXIT

make_token() { (cd "$APP" && "$BUILD/tarvok" --new-token "$1" "$2" 2>/dev/null); }
# curl with a token; the body to reply.json, the status printed.
send() { # token method path [body]
  local token=$1 method=$2 path=$3
  shift 3
  curl -s -o "$WORK/reply.json" -w '%{http_code}' -X "$method" -H "Authorization: Bearer $token" \
    ${1:+-H 'Content-Type: application/json' -d "$1"} "$BASE$path"
}
reply_says() { python3 -c "import json, sys; r = json.load(open('$WORK/reply.json')); sys.exit(0 if ($1) else 1)"; }
audit_has() { grep -F -- "$1" "$APP/tarvok.audit" | grep -qF -- "$2"; }
has_event() { # event name, text in its data
  awk -v n="event: $1" -v t="$2" '$0 == n { e = 1; next } e && index($0, t) { found = 1 } /^$/ { e = 0 } END { exit !found }' \
    "$WORK/events"
}
server_up() { [ "$(curl -s -o /dev/null -w '%{http_code}' "$BASE/healthz")" = 200 ]; }

start_sim
write_ini 1 10 0 0 0 0
OPERATOR=$(make_token noc operator)
VIEWER=$(make_token wall viewer)
check "--new-token prints each token once, and tarvok.tokens keeps their hashes only" \
  eval '[ ${#OPERATOR} = 64 ] && [ ${#VIEWER} = 64 ] && ! grep -qF "$OPERATOR" "$APP/tarvok.tokens" &&
        [ "$(stat -c %a "$APP/tarvok.tokens")" = 600 ]'

run_in_pane "$BUILD/tarvok" --port "$PTY" --http "127.0.0.1:$HTTP_PORT"
answer 10 "Use last values" Enter || finish
answer 10 "Strike any key" Space || finish
check "the status screen shows unit B's DCF" wait_until 16 cell_is 10 60 11950.000
check "the face serves" wait_until 5 server_up

curl -sN "$BASE/api/v1/events" >"$WORK/events" &
STREAM_PID=$!

status=$(send "$OPERATOR" POST /api/v1/devices/B/fields/DCF '{"value": "11900.000"}')
check "an operator's DCF for unit B is confirmed with 200 ($status)" test "$status" = 200
check "the reply has the value read back" reply_says "r['outcome'] == 'confirmed' and r['value'] == '11900.000'"
check "the frame <12/DCF_11900.000 reached the simulator" frame_received "<12/DCF_11900.000"
check "the terminal shows unit B's new DCF" wait_until 3 cell_is 10 60 11900.000
check "the trail names the token's name and the face" audit_has '"who":"noc"' '"face":"http","who":"noc","action":"set_field","device":"B","field":"DCF"'

status=$(send "$VIEWER" POST /api/v1/devices/B/fields/DCF '{"value": "11800.000"}')
check "a viewer's token gets 403 ($status)" test "$status" = 403
sleep 1
check "and nothing goes on the wire" eval '! frame_received "<12/DCF_11800.000"'
check "its attempt is in the trail under the token's name" audit_has '"who":"wall"' '"outcome":"refused: a viewer'

curl -s -i -X POST -H "Authorization: Bearer not-a-token" -d '{"value": "11800.000"}' \
  "$BASE/api/v1/devices/B/fields/DCF" | tr -d '\r' >"$WORK/unauthorized"
check "a wrong token gets 401 and WWW-Authenticate: Bearer" \
  eval 'head -n 1 "$WORK/unauthorized" | grep -q " 401 " && grep -q "^WWW-Authenticate: Bearer" "$WORK/unauthorized"'
check "its attempt is in the trail, without the token" \
  eval 'audit_has "(no valid token)" "\"outcome\":\"refused: no valid token\"" && ! grep -qF not-a-token "$APP/tarvok.audit"'
check "no token at all gets 401 too" test "$(curl -s -o /dev/null -w '%{http_code}' -X DELETE "$BASE/api/v1/faults")" = 401

# The switch unit's own switch-over, in AUTO.
check "the simulator takes \"fault A UL on\"" sim_command "fault A UL on"
check "the switch-over is in the trail (face switch unit, who AUTO)" \
  wait_until 16 audit_has '"action":"switch_over"' '"face":"switch unit","who":"AUTO","action":"switch_over","device":"switch","field":"uplink","before":"A","after":"B"'
check "and in the event stream" wait_until 2 has_event command 'switch_over'
check "the stream carries the commands too" has_event command 'http noc: set_field B DCF = 11900.000'

# Unit B now carries the uplink: a new UCF turns its carrier off.
status=$(send "$OPERATOR" POST /api/v1/devices/B/fields/UCF '{"value": "14100.000"}')
check "a new UCF on the unit carrying the uplink gets 409 ($status)" test "$status" = 409
check "with the terminal's words and confirm_required" \
  reply_says "r['confirm_required'] and r['words'] == 'Unit B carries the uplink: a new UCF turns its carrier off.'"
sleep 1
check "nothing went out" eval '! frame_received "<12/UCF_14100.000"'
status=$(send "$OPERATOR" POST /api/v1/devices/B/fields/UCF '{"value": "14100.000", "confirm": true}')
check "with \"confirm\": true it goes and is confirmed ($status)" test "$status" = 200
check "the frame <12/UCF_14100.000 reached the simulator" frame_received "<12/UCF_14100.000"
check "the terminal shows the carrier it switched off on row 25" wait_until 3 shows "Unit B's carrier is off since noc's new UCF"

status=$(send "$OPERATOR" POST /api/v1/paths/downlink '{"mode": "MAN"}')
check "a path's mode is set through the switch unit's DLM ($status)" test "$status" = 200
check "the frame <10/DLM_MAN reached the simulator" frame_received "<10/DLM_MAN"
status=$(send "$OPERATOR" POST /api/v1/devices/B/fields/DCF '{"value": "eleven"}')
check "a value the terminal would not take gets 422 ($status)" test "$status" = 422
status=$(send "$OPERATOR" POST /api/v1/devices/C/fields/DCF '{"value": "11900.000"}')
check "an unknown device gets 404 ($status)" test "$status" = 404
status=$(send "$OPERATOR" POST /api/v1/devices/B/fields/DCF '{"value": 11900}')
check "a value that is no string gets 400 ($status)" test "$status" = 400
status=$(send "$OPERATOR" POST /api/v1/devices/B/fields/DCF "{\"value\": \"$(printf '1%.0s' {1..5000})\"}")
check "a body over 4 KiB gets 413 ($status)" test "$status" = 413

curl -s "$BASE/api/v1/audit?limit=2" >"$WORK/reply.json"
check "/api/v1/audit gives the last entries, newest first" \
  reply_says "len(r['entries']) == 2 and r['entries'][0]['line'] > r['entries'][1]['line']"

# The trail's chain, and a line edited.
(cd "$APP" && "$BUILD/tarvok" --verify-audit >"$WORK/verify.out")
code=$?
check "--verify-audit says the chain holds ($code)" eval '[ "$code" = 0 ] && grep -q "the chain holds" "$WORK/verify.out"'
cp "$APP/tarvok.audit" "$WORK/edited.audit"
edited=$(grep -n '"who":"wall"' "$WORK/edited.audit" | head -n 1 | cut -d: -f1)
sed -i "${edited}s/\"who\":\"wall\"/\"who\":\"noc\"/" "$WORK/edited.audit"
"$BUILD/tarvok" --verify-audit "$WORK/edited.audit" >"$WORK/verify.out"
code=$?
check "an edited line makes --verify-audit fail with 1 ($code)" test "$code" = 1
check "naming that line (line $edited)" grep -q "line $edited is altered" "$WORK/verify.out"

keys F7
check "F7 ends tarvok with 0" exited_with 0

# A wall display that reads with a token only.
next_scenario
write_ini 1 10 0 0 0 0
OPERATOR=$(make_token noc operator)
VIEWER=$(make_token wall viewer)
run_in_pane "$BUILD/tarvok" --port "$PTY" --read-only --http "127.0.0.1:$HTTP_PORT" --http-tokens-for-reading
answer 10 "Use last values" Enter || finish
answer 10 "Strike any key" Space || finish
check "the face serves the read-only terminal" wait_until 5 server_up
status=$(send "$OPERATOR" POST /api/v1/devices/B/fields/DCF '{"value": "11900.000"}')
check "--read-only refuses an operator's command with 403 ($status)" test "$status" = 403
check "and says so" reply_says "r['why'] == 'read_only'"
check "reading without a token gets 401" test "$(curl -s -o /dev/null -w '%{http_code}' "$BASE/api/v1/state")" = 401
check "a viewer's token reads" \
  test "$(curl -s -o /dev/null -w '%{http_code}' -H "Authorization: Bearer $VIEWER" "$BASE/api/v1/state")" = 200
check "/healthz needs none" server_up
keys F7
check "F7 ends it with 0" exited_with 0

# tarvok.tokens that others may read is refused at the start.
chmod 644 "$APP/tarvok.tokens"
(cd "$APP" && timeout 10 "$BUILD/tarvok" --headless --port "$PTY" --http "127.0.0.1:$HTTP_PORT" </dev/null \
  >/dev/null 2>"$WORK/refused.err")
code=$?
check "a tokens file others can read ends the start with 1 ($code)" test "$code" = 1
check "and says why" grep -q "^<3>tarvok: --http: .*tarvok.tokens may be read by others than its owner (mode 644): chmod 600 it" "$WORK/refused.err"

finish
