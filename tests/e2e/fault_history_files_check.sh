#!/usr/bin/env bash
# tarvok.flt in the states a real file system gives it, with the real program on the simulator:
# a 5-record history the program may not read (mode 000, tarvok run as nobody through setpriv)
# is never written over, and once it can be read it is joined with the records of the run; a
# symbolic link is left alone with its target; 4 KiB of binary and a single 50 MiB line are kept
# aside whole and a new history begins; ten records around a line with two NULs are kept aside
# whole too, and the history goes on with the ten; on a full file system (a small tmpfs) the record waits in
# memory and is added once there is room.
# Usage: bash tests/e2e/fault_history_files_check.sh BUILD_DIR
CHECK_LIMIT_SECONDS=${CHECK_LIMIT_SECONDS:-400}
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" fault-history-files

MOUNTED=""
unmount() { [ -n "$MOUNTED" ] && umount -l "$MOUNTED" 2>/dev/null; MOUNTED=""; }
trap 'unmount; cleanup' EXIT

records() { { wc -l <"$APP/tarvok.flt"; } 2>/dev/null || echo 0; }
records_are() { [ "$(records)" = "$1" ]; }
row_25() { cell 25 2 78; }
row_25_shows() { row_25 | grep -qF -- "$1"; }
row_25_silent_on_history() { ! row_25_shows "Fault history"; }

five_records() {
  for n in 1 2 3 4 5; do printf '12/01/26\t10:0%s:00\tUnit A\tprepared fault %s\n' "$n" "$n"; done
}

# tarvok on the simulator from a stored configuration, its error stream into err.txt.
start_tarvok() { # [command prefix...]
  [ -e "$APP/tarvok.ini" ] || write_ini 1 10 0 0 0 0
  run_in_pane sh -c 'exec "$@" 2>../err.txt' sh "$@" "$BUILD/tarvok" --port "$PTY"
  answer 10 "Use last values" Enter || return 1
  answer 10 "Strike any key" Space || { screen | grep -v '^$' | head -20; return 1; }
  wait_until 10 shows "STATUS SCREEN" || { fail "the status screen appears"; return 1; }
}

fault_on() { sim_command "fault $1 on"; }
fault_off() { sim_command "fault $1 off"; }
stop_tarvok_with() { # code
  keys F7
  exited_with "$1" 10
}

start_sim
write_ini 1 10 0 0 0 0

# --- a history the program may not read ------------------------------------------------------
# Run as root the program could read anything: the checks run it as nobody.
if command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
  echo "-- unreadable, as nobody"
  chmod 755 "$WORK"
  chmod 777 "$APP"
  five_records >"$APP/tarvok.flt"
  chmod 000 "$APP/tarvok.flt"
  chmod 666 "$PTY"
  start_tarvok setpriv --reuid=nobody --regid=nogroup --clear-groups
  check "row 25 says the history is kept in memory (got: $(row_25))" \
    wait_until 5 row_25_shows "Fault history kept in memory: tarvok.flt unreadable (Permission denied)"
  fault_on "A HPA"
  sleep 16
  check "after a fault the unreadable tarvok.flt still holds its 5 records" records_are 5
  check "and is still mode 000" test "$(stat -c %a "$APP/tarvok.flt")" = 0
  chmod 644 "$APP/tarvok.flt"
  fault_on "B LNA"
  check "once readable, the next fault joins its 5 records and the 2 of the run" wait_until 20 records_are 7
  check "the 5 records come first, unchanged" test "$(head -n 5 "$APP/tarvok.flt")" = "$(five_records)"
  check "row 25 says nothing of the history again" wait_until 3 row_25_silent_on_history
  check "F7 exits with 0" stop_tarvok_with 0
  fault_off "A HPA"
  fault_off "B LNA"
  next_scenario

  echo "-- unreadable to the end, as nobody"
  chmod 777 "$APP"
  five_records >"$APP/tarvok.flt"
  chmod 000 "$APP/tarvok.flt"
  start_tarvok setpriv --reuid=nobody --regid=nogroup --clear-groups
  fault_on "A HPA"
  sleep 16
  check "F7 exits with 1: the run's record could not be saved" stop_tarvok_with 1
  check "the error stream says why (got: $(cat "$WORK/err.txt"))" grep -q "unreadable (Permission denied): it was left as it is; the 1 faults recorded in this run are lost" "$WORK/err.txt"
  check "tarvok.flt still holds its 5 records" records_are 5
  fault_off "A HPA"
  next_scenario
else
  pass "unreadable: skipped (no setpriv or no user nobody here)"
fi

# --- a symbolic link -------------------------------------------------------------------------
echo "-- symbolic link"
mkdir "$WORK/kept"
five_records >"$WORK/kept/history.flt"
ln -s "$WORK/kept/history.flt" "$APP/tarvok.flt"
start_tarvok
check "row 25 says the link is refused (got: $(row_25))" wait_until 5 row_25_shows "Fault history kept in memory: tarvok.flt is a symbolic link"
fault_on "A HPA"
sleep 16
check "F7 exits with 1" stop_tarvok_with 1
check "tarvok.flt is still the link" test -L "$APP/tarvok.flt"
check "its target keeps its 5 records" test "$(cat "$WORK/kept/history.flt")" = "$(five_records)"
check "the error stream names the link" grep -q "tarvok.flt is a symbolic link: it was left as it is" "$WORK/err.txt"
fault_off "A HPA"
next_scenario

# --- content no writer makes ------------------------------------------------------------------
kept_whole() { [ -n "$1" ] && cmp -s "$WORK/damaged" "$APP/$1"; }
damaged_case() { # name
  echo "-- $1"
  cp "$WORK/damaged" "$APP/tarvok.flt"
  start_tarvok
  local aside
  aside=$(ls "$APP" | grep '^tarvok\.flt\.damaged-' | head -n 1)
  check "$1: kept aside as tarvok.flt.damaged-DATE (got: ${aside:-nothing})" test -n "$aside"
  check "$1: the kept file is the whole of it" kept_whole "$aside"
  check "$1: the start-up output names it" grep -q "holds no fault history" "$WORK/err.txt"
  check "$1: row 25 names it (got: $(row_25))" wait_until 5 row_25_shows "Damaged tarvok.flt kept as $aside, new history"
  fault_on "A HPA"
  check "$1: the new history holds the one new record" wait_until 20 records_are 1
  check "$1: F7 exits with 0" stop_tarvok_with 0
  check "$1: the kept file is still whole" kept_whole "$aside"
  fault_off "A HPA"
  next_scenario
}
head -c 4096 /dev/urandom >"$WORK/damaged"
damaged_case "4 KiB of binary"
{ head -c $((50 << 20)) /dev/zero | tr '\0' 'x'; echo; } >"$WORK/damaged"
damaged_case "a single 50 MiB line"
rm -f "$WORK/damaged"

# --- one damaged line among ten records ------------------------------------------------------
ten_records() {
  for n in 0 1 2 3 4 5 6 7 8 9; do printf '12/01/26\t10:1%s:00\tUnit A\tprepared fault %s\n' "$n" "$n"; done
}
echo "-- one line with two NULs among ten records"
{ ten_records | head -n 5; printf '12/01/26\t10:15:30\tUnit B\tLN\0\0A fault\n'; ten_records | tail -n 5; } >"$WORK/damaged"
cp "$WORK/damaged" "$APP/tarvok.flt"
start_tarvok
aside=$(ls "$APP" | grep '^tarvok\.flt\.damaged-' | head -n 1)
check "one damaged line: the original is kept aside (got: ${aside:-nothing})" test -n "$aside"
check "one damaged line: byte for byte" kept_whole "$aside"
check "one damaged line: tarvok.flt goes on with the ten records, in order" \
  test "$(cat "$APP/tarvok.flt")" = "$(ten_records)"
check "one damaged line: the start-up output counts it and names the kept file" \
  grep -qF "tarvok.flt: 1 damaged line left out (the first: byte 0x00 at offset " "$WORK/err.txt"
check "one damaged line: and says the history goes on with its ten records" \
  grep -qF "kept as $APP/$aside, and the history goes on with its 10 records" "$WORK/err.txt"
check "one damaged line: row 25 says so (got: $(row_25))" \
  wait_until 5 row_25_shows "1 damaged line left out, file kept as $aside"
check "the frame's bottom corners stay corners beside the message (got: $(cell 25 1 1) and $(cell 25 80 1))" \
  eval '[ "$(cell 25 1 1)" = "└" ] && [ "$(cell 25 80 1)" = "┘" ]' 
keys F5
check "one damaged line: the fault log page holds the ten" wait_until 5 shows "Total number of stored faults = 10"
keys F1
fault_on "A HPA"
check "one damaged line: a new fault follows the ten" wait_until 20 records_are 11
check "one damaged line: F7 exits with 0" stop_tarvok_with 0
check "one damaged line: the kept file is still whole" kept_whole "$aside"
fault_off "A HPA"
rm -f "$WORK/damaged"
next_scenario

# --- a full file system -----------------------------------------------------------------------
# 67 records of 58 bytes and 5 of 42: one whole page, so that the next record needs a new one.
page_of_records() {
  for n in $(seq 67); do printf '12/01/26\t10:00:00\tUnit A\tHPA:  High Power Amplifier fault\n'; done
  for n in 1 2 3 4 5; do printf '12/01/26\t10:00:00\tUnit A\tHPA:  High Power\n'; done
}
echo "-- full disk"
if mount -t tmpfs -o size=256k tmpfs "$APP" 2>/dev/null; then
  MOUNTED=$APP
  write_ini 1 10 0 0 0 0
  page_of_records >"$APP/tarvok.flt"
  check "the history fills one page exactly" test "$(stat -c %s "$APP/tarvok.flt")" = 4096
  start_tarvok
  dd if=/dev/zero of="$APP/filler" bs=4k 2>/dev/null
  fault_on "A HPA"
  check "row 25 says the record is kept in memory (got: $(row_25))" \
    wait_until 20 row_25_shows "Fault history not saved (kept in memory): No space left on device"
  check "tarvok.flt still holds its 72 records" records_are 72
  rm -f "$APP/filler"
  fault_on "B LNA"
  check "with room again both records are added" wait_until 20 records_are 74
  check "the 72 records come first, unchanged" test "$(head -n 72 "$APP/tarvok.flt")" = "$(page_of_records)"
  check "every record is date, time, equipment and fault text" \
    test -z "$(grep -Ev $'^[0-9]{2}/[0-9]{2}/[0-9]{2}\t[0-9]{2}:[0-9]{2}:[0-9]{2}\t(CPX|Unit A|Unit B)\t[^\t]+$' "$APP/tarvok.flt")"
  check "F7 exits with 0" stop_tarvok_with 0
  fault_off "A HPA"
  fault_off "B LNA"
  unmount
  next_scenario
else
  pass "full disk: skipped (no tmpfs can be mounted here)"
fi

finish
