#!/usr/bin/env bash
# The fault history under SIGKILL at random moments: the history's own code
# (tarvok-history-writer) records faults one after another, each added at the
# end of tarvok.flt and synced, and now and then removes the oldest (the file
# then written whole); it is killed after a random 1 to 60 ms, over and over
# in one folder. After each kill the file must be whole (a last record cut
# short is allowed, and is mended at the next start) and hold every record
# the writer had reported saved, and none it had reported removed.
# Usage: bash tests/e2e/history_kill_check.sh BUILD_DIR [KILLS]
set -uo pipefail
BUILD=$(cd "${1:-build}" && pwd)
KILLS=${2:-200}
WRITER="$BUILD/tarvok-history-writer"
[ -x "$WRITER" ] || { echo "FAIL - no $WRITER: build first"; exit 1; }
WORK=$(mktemp -d "${TMPDIR:-/tmp}/tarvok-kill.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

: >"$WORK/printed"
failures=0
cut_short=0
for run in $(seq "$KILLS"); do
  "$WRITER" write "$WORK" "$run" >>"$WORK/printed" 2>"$WORK/writer.err" &
  pid=$!
  sleep "0.0$(printf '%02d' $((RANDOM % 60 + 1)))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if ! "$WRITER" check "$WORK" "$WORK/printed" >"$WORK/check.out"; then
    echo "FAIL - after kill $run: $(cat "$WORK/check.out")"
    failures=$((failures + 1))
    break
  fi
  grep -q "cut short" "$WORK/check.out" && cut_short=$((cut_short + 1))
done
saved=$(grep -c '^saved ' "$WORK/printed")
removed=$(grep -c '^removed ' "$WORK/printed")
if [ "$failures" -eq 0 ]; then
  echo "ok   - $KILLS kills: $saved records saved, $removed removed, every one as reported; $cut_short times a last record was cut short ($(cat "$WORK/check.out"))"
  echo "all passed"
  exit 0
fi
echo "1 failed"
exit 1
