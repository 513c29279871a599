#!/usr/bin/env bash
# scripts/demo.sh on a terminal too small for tarvok's page, or with its output not on a terminal:
# one line says what is needed, what there is and how to get it, the exit code is 1, and nothing
# is installed or built. On a terminal of 80 x 27 it goes on to the set-up. The commands the
# set-up and the build would run are stand-ins here that only note that they were called.
# Usage: bash tests/e2e/demo_script_check.sh BUILD_DIR
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" demo-script

DEMO_SCRIPT="$(cd "$(dirname "$0")/../.." && pwd)/scripts/demo.sh"
STAND_INS="$WORK/stand-ins"
CALLS="$WORK/calls.txt"
mkdir "$STAND_INS"
for command in dpkg-query apt-get sudo cmake; do
  printf '#!/bin/sh\necho "%s $*" >>%q\nexit 1\n' "$command" "$CALLS" >"$STAND_INS/$command"
  chmod +x "$STAND_INS/$command"
done

run_demo_script_in_pane() { # columns rows [redirection of its output]
  run_in_pane_sized "$1" "$2" env PATH="$STAND_INS:$PATH" bash -c "exec bash '$DEMO_SCRIPT' ${3:-}"
}
# The pane's lines with the wrapped ones joined, without the trailing empty ones.
pane_lines() { tmx capture-pane -p -J | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'; }
nothing_called() { [ ! -e "$CALLS" ]; }

# columns|rows: terminals too small, each told in one line before EXIT=1.
TOO_SMALL=("80|24" "79|30" "120|26")
for size in "${TOO_SMALL[@]}"; do
  IFS='|' read -r columns rows <<<"$size"
  next_scenario
  rm -f "$CALLS"
  run_demo_script_in_pane "$columns" "$rows"
  expected="demo: tarvok needs a terminal of at least 80 x 27 characters, this one has $columns x $rows:"
  expected+=" enlarge the window (in xterm: resize -s 27 80) and run it again"
  check "$columns x $rows: exits with 1" exited_with 1 10
  check "$columns x $rows: one line says what is needed, what there is and how to get it" \
    test "$(pane_lines)" = "$expected"$'\n'"EXIT=1"
  check "$columns x $rows: nothing is installed or built" nothing_called
done

next_scenario
rm -f "$CALLS"
run_demo_script_in_pane 80 30 "> '$WORK/out.txt'"
check "output not on a terminal: exits with 1" exited_with 1 10
check "output not on a terminal: one line says it needs a terminal" test "$(pane_lines)" = \
  "demo: tarvok needs a terminal of at least 80 x 27 characters on its standard input and output"$'\n'"EXIT=1"
check "output not on a terminal: nothing is installed or built" nothing_called

next_scenario
rm -f "$CALLS"
run_demo_script_in_pane 80 27
wait_until 10 test -s "$WORK/stty.txt"
check "80 x 27 is enough: the script goes on to the set-up" grep -q '^dpkg-query ' "$CALLS"
check "80 x 27: no word about the terminal's size" shows_not "needs a terminal"

finish
