#!/usr/bin/env bash
# An operator changes values on the status screen of a simulated redundant installation: unit
# A's up-converter frequency is typed, the switch unit's uplink mode cycled to MAN; each goes out
# as one frame, the simulator's `show` reports the new value, and the screen keeps it after the
# next poll. The terminal's cursor stands on the selected field.
# Usage: bash tests/e2e/field_programming_check.sh BUILD_DIR
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" field-programming

not() { ! "$@"; }

# tmux counts the cursor from 0.
cursor_at() { [ "$(tmx display-message -p '#{cursor_y},#{cursor_x}')" = "$(($1 - 1)),$(($2 - 1))" ]; }
cursor_visible() { [ "$(tmx display-message -p '#{cursor_flag}')" = 1 ]; }

change_unit_a_frequency() {
  keys Tab
  check "Tab puts the terminal's cursor on unit A's UCF (7, 34)" wait_until 3 cursor_at 7 34
  keys 1 4 3 0 0 . 0 0 0
  check "the typed frequency stands in the field" wait_until 3 cell_is 7 34 14300.000
  check "the cursor waits past the typed text" cursor_at 7 43
  keys Enter
  check "unit A carries the uplink: row 25 asks before its carrier goes off" \
    wait_until 3 shows "Unit A carries the uplink: a new UCF turns its carrier off."
  check "nothing goes out on the first Enter" wait_until 1 not frame_received "<11/UCF_14300.000"
  keys Enter
  check "the frame <11/UCF_14300.000 reaches the simulator" wait_until 5 frame_received "<11/UCF_14300.000"
  check "the simulator's show reports UCF=14300.000" wait_until 5 sim_shows "UCF=14300.000"
  check "unit A's RF field turns to OFF" wait_until 3 cell_is 8 34 OFF
  local seen
  seen=$(frames_to "<11/PACOS_")
  check "unit A's operating status is read again" wait_until 16 polled_again "<11/PACOS_" "$seen"
  sleep 0.5
  check "after the next poll the screen keeps 14300.000" cell_is 7 34 14300.000
}

change_switch_uplink_mode() {
  keys Home Down
  check "Home, Down puts the cursor on the switch unit's ULM (8, 10)" wait_until 3 cursor_at 8 10
  keys Space
  check "Space cycles AUTO to MAN" wait_until 3 cell_is 8 10 "MAN "
  keys Enter
  check "the frame <10/ULM_MAN reaches the simulator" wait_until 5 frame_received "<10/ULM_MAN"
  check "the simulator's show reports ULM=MAN" wait_until 5 sim_shows "ULM=MAN"
  local seen
  seen=$(frames_to "<10/PACOS_")
  check "the switch unit's operating status is read again" wait_until 16 polled_again "<10/PACOS_" "$seen"
  sleep 0.5
  check "after the next poll the screen keeps MAN" cell_is 8 10 MAN
  check "the cursor is back on ULM's first character" cursor_at 8 10
}

start_sim
write_ini 1 10 0 0 0 0
start_on_sim || finish
check "the first cycle fills unit A's UCF" wait_until 15 cell_is 7 34 14250.000
check "the status screen's cursor stands on the switch unit's ULS (7, 10)" cursor_at 7 10
check "the terminal shows its cursor there" cursor_visible
change_unit_a_frequency
change_switch_uplink_mode
keys F7
check "F7 exits with 0" exited_with 0 10

finish
