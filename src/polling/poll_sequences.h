// Where each device's poll sequence stands, and the special reads waiting
// for their turn.
#pragma once

#include <array>
#include <cstdint>

namespace tarvok::polling {

struct poll_sequences {
  std::array<int, 3> poll_step{1, 1, 1};  // switch_poll_step, unit_a_poll_step, unit_b_poll_step
  bool first_cycle = true;
  bool switch_lm_pending = true;
  std::array<bool, 3> once_pending{false, true, true};  // unit_a_once_pending, unit_b_once_pending
  int pacos_reread = 0;             // 1 re-read unit A's PACOS, 2 unit B's
  bool clear_faults_request = false;
  int fault_read_step = 0;          // 0 redundant, 2 single when idle
  std::int64_t reread_blink_tick = -1;  // the poll_tick value the re-read wait last blinked on
};

}  // namespace tarvok::polling
