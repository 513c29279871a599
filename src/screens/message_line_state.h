// What row 25 has to say: one standing message per source.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/terminal/screen.h"
#include "platform/time/time.h"
#include "screens/colours.h"

namespace tarvok::screens {

// In the order the line shows them: what became of the operator's last key (a refusal,
// an edit given up), which stands a few seconds; the second word a command that takes
// traffic down asks for; the search the operator is waiting on (and may stop with any
// key); a lost port (nothing reaches the installation); a carrier a command switched off;
// polling held by an edit; a history held only in memory (faults lost at a crash); an
// audit trail that cannot be written; the file the monitoring system reads; the
// network manager's snmpd out of reach.
enum class message_source : std::size_t {
  operator_notice, confirmation, search_progress, port, carrier_off, polling_paused, fault_history, audit, metrics, snmp
};
inline constexpr std::size_t message_source_count = 10;

// Draws again the page's frame lines that a message on row 25 covered.
using frame_drawing = void (*)(platform::Screen& screen, const colour_set& colours);

struct message_line_state {
  std::array<std::string, message_source_count> texts;  // empty: that source has nothing to say
  bool on_page = false;                // a page is shown, whose frame the line is written over
  frame_drawing redraw_frame = nullptr;
  std::string shown;        // on row 25 now, empty when the line is blank
  int shown_col = 0;
  std::size_t turn = 0;        // which of the files' messages is shown while they take turns
  int half_seconds_in_turn = 0;
  std::optional<platform::Time> notice_ends;  // the operator's notice goes then
};

}  // namespace tarvok::screens
