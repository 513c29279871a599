// Where each device's poll sequence stands, and the reads out of turn that wait
// to go before the next turn.
#pragma once

#include <array>
#include <cstdint>

namespace tarvok::polling {

struct poll_sequences {
  std::array<int, 3> poll_step{1, 1, 1};  // switch_poll_step, unit_a_poll_step, unit_b_poll_step
  bool first_cycle = true;
  // Reads made once in a run: the switch unit's lock, each transceiver's lock and pre-selects.
  std::array<bool, 3> once_pending{true, true, true};
  int pacos_reread = 0;             // 1 re-read unit A's PACOS, 2 unit B's
  bool clear_faults_request = false;
  int fault_read_step = 0;          // 0 redundant, 2 single when idle
};

}  // namespace tarvok::polling
