// The operator's position and the poll scheduler's state.
#pragma once

#include <array>
#include <cstdint>

#include "platform/clock.h"

namespace tarvok::shell {

// Screens by `current_screen` value.
inline constexpr int status_screen = 1;
inline constexpr int preselect_screen = 2;
inline constexpr int comm_screen = 3;
inline constexpr int terminal_screen = 4;
inline constexpr int fault_log_screen = 5;
inline constexpr int key_definitions_screen = 6;

struct position {
  int current_screen = 0;
  int selected_unit = 0;
  int selected_field = 0;
};

struct schedule {
  platform::time_of_day time_of_day;
  int half_second_phase = 0;
  // Wide on purpose: a narrow counter wraps after a long turn and stalls polling.
  std::int64_t poll_tick = 0;
  int window_a_start = 8;
  int window_b_start = 16;
  int cycle_length = 24;
  std::array<bool, 3> polled{false, true, true};  // switch_polled, unit_a_polled, unit_b_polled
  int polled_unit = 0;
  bool poll_outstanding = false;
  int request_screen = 0;
  bool exit_request = false;
  std::int64_t blink_tick = -1;  // poll_tick at the last cursor blink
};

}  // namespace tarvok::shell
