#!/usr/bin/env bash
# On a terminal without an alternate screen (TERM=linux, as on the Linux console) the last page
# would stay behind after F7: it is cleared, and the shell's own output follows on a clean screen.
# Usage: bash tests/e2e/console_check.sh BUILD_DIR
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" console

start_sim
write_ini 1 10 0 0 0 0
run_in_pane env TERM=linux "$BUILD/tarvok" --port "$PTY"
answer 10 "Use last values" Enter || finish
answer 10 "Strike any key" Space || finish
check "TERM=linux: the status screen polls the simulator" wait_until 10 cell_is 2 7 "CPX-880 V1.0"
keys F7
check "TERM=linux: F7 exits with 0" exited_with 0 5
check "TERM=linux: the tty is restored" terminal_restored
check "TERM=linux: no line of the page is left" eval 'shows_not "UNIT A:" && shows_not "<F7> - Exit program"'
check "TERM=linux: the shell's output starts at the top of the cleared screen" eval '[ "$(screen_row 1)" = "EXIT=0" ]'

finish
