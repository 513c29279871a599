// What became of the operator's key, said on row 25 for a few seconds: a
// refusal, an edit given up.
#pragma once

#include <optional>
#include <string>

#include "platform/time/clock.h"
#include "screens/colours.h"
#include "screens/message_line_state.h"

namespace tarvok::screens {

struct notice_board {
  platform::Screen& screen;
  const colour_set& colours;
  message_line_state& line;
  const platform::Clock& clock;
};

void show_operator_notice(const notice_board& board, std::string text);
// When the notice standing goes; none while none stands.
std::optional<platform::Time> notice_due(const message_line_state& line);
// The notice goes once its time is up.
void end_due_notice(const notice_board& board);

}  // namespace tarvok::screens
