// What row 25 of the device pages has to say: one standing message per source.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace tarvok::screens {

// In the order the line shows them: the search the operator is waiting on (and may stop
// with any key), then a lost port (nothing reaches the installation), then a history held
// only in memory (faults lost at a crash), then the file the monitoring system reads.
enum class message_source : std::size_t { search_progress, port, fault_history, metrics };
inline constexpr std::size_t message_source_count = 4;

struct message_line_state {
  std::array<std::string, message_source_count> texts;  // empty: that source has nothing to say
  bool on_page = false;     // the page shown keeps row 25 for the line
  std::string shown;        // on row 25 now, empty when the line is blank
  int shown_col = 0;
  std::size_t turn = 0;        // which of the files' messages is shown while they take turns
  int half_seconds_in_turn = 0;
};

}  // namespace tarvok::screens
