#!/usr/bin/env bash
# Terminal mode on a simulated redundant installation: a typed query and the unit's answer, an
# escape sequence from the line shown as glyphs and never passed to the operator's terminal; a
# macro defined on the key definitions screen, saved, and after a restart sent with its Alt key.
# Usage: bash tests/e2e/terminal_mode_check.sh BUILD_DIR
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" terminal-mode

received() { grep -qF "rx $1<CR>" "$WORK/trace.log"; }
times_received() { grep -cF "rx $1<CR>" "$WORK/trace.log"; }
received_more_than() { [ "$(times_received "$1")" -gt "$2" ]; }
key_line_saved() { grep -qxF "$1" "$APP/tarvok.key" 2>/dev/null; }

restart_on_sim() {
  stop_tarvok
  stop_tmux_server
  rm -f "$WORK/tarvok.pid" "$WORK/exit.txt" "$WORK/stty.txt"
  start_on_sim
}

check_typed_query() {
  keys F4
  check "F4 opens terminal mode" wait_until 5 shows "REDUNDANT CONFIGURATION - TERMINAL MODE"
  check "the panel shows the port at 9600 baud" shows "(X) 9600"
  keys "<11/et_" Enter
  check "the typed line is echoed in upper case at row 3, column 5" wait_until 5 cell_is 3 5 "<11/ET_"
  check "the simulator receives the line with its carriage return" wait_until 5 received "<11/ET_"
  check "unit A's answer is printed below it" wait_until 5 cell_is 4 5 ">11/ET_MVX-7700 V2.10"
}

check_escape_shown_as_glyphs() {
  check "the simulator puts an escape sequence on the line" sim_command 'garbage >\x1b[2J\x1b[31mRED]'
  check "its bytes show as code page 437 glyphs" wait_until 5 shows ">←[2J←[31mRED]"
  check "the screen was not cleared by it" shows "REDUNDANT CONFIGURATION - TERMINAL MODE"
  check "and the panel still stands" shows "Parameter Control"
}

check_macro_defined_and_saved() {
  keys M-k
  check "Alt-K opens the key definitions screen" wait_until 5 shows "KEY DEFINITION / MACROS SCREEN"
  check "the new tarvok.key lists no macro" key_line_saved $'<Alt>1 -\tnone'
  keys Down "<12/et_^m" Enter
  check "the macro is shown on Alt-1's row" wait_until 5 cell_is 9 58 "<12/ET_^M "
  keys M-s
  check "Alt-S says Changes Saved" wait_until 5 cell_is 19 51 "Changes Saved"
  check "tarvok.key holds the macro in quotation marks" key_line_saved $'<Alt>1 -\t"<12/ET_^M"'
  check "and the keys without macro as \"none\"" key_line_saved $'<Alt>2 -\t"none"'
  keys M-x
  check "Alt-X goes back to terminal mode" wait_until 5 shows "TERMINAL MODE"
  keys F7
  check "F7 exits with 0" exited_with 0 10
}

check_macro_after_restart() {
  restart_on_sim || return
  local before
  before=$(times_received "<12/ET_")
  keys F4
  wait_until 5 shows "TERMINAL MODE" || fail "terminal mode opens after the restart"
  keys M-1
  check "Alt-1 sends the saved macro at once" wait_until 5 received_more_than "<12/ET_" "$before"
  check "unit B's answer is printed" wait_until 5 shows ">12/ET_MVX-7700 V2.10"
  keys F7
  check "F7 exits with 0 after the restart" exited_with 0 10
}

start_sim
write_ini 1 10 0 0 0 0
start_on_sim || finish
check_typed_query
check_escape_shown_as_glyphs
check_macro_defined_and_saved
check_macro_after_restart
finish
