// The road of a poll's answer: the decoder its request names changes the
// device tables, the faults that became new are recorded, and what changed
// is drawn by the page shown; then the exchange ends.
#pragma once

#include <functional>

#include "faultlog/fault_history.h"
#include "input/field_context.h"
#include "link/link_state.h"
#include "platform/time/clock.h"
#include "polling/schedule.h"
#include "screens/message_line_state.h"
#include "state/answer_decoding.h"
#include "state/device_state.h"

namespace tarvok::route {

struct poll_answer_road {
  link::link_state& link;
  polling::schedule& sched;
  state::device_state& devices;
  faultlog::fault_history& history;
  const faultlog::history_file& history_file;
  const platform::Clock& clock;          // dates the records
  screens::message_line_state& message_line;
  const input::field_context& selection;  // the screen, and the edit buffers that follow a device back
  // The polled page is the one shown: what changed is drawn. Behind another page
  // only the tables change.
  bool page_shown;
  // The page shown draws one unit's column of its table (`selection.table`).
  std::function<void(int unit)> redraw_unit;
  // The page shown follows a history that grew; empty where it shows none.
  std::function<void()> history_grew;
};

// Takes the answer in the response buffer, for the request outstanding and
// the unit polled, and empties the buffer. Returns what changed.
state::answer_changes take_poll_answer(const poll_answer_road& road);

}  // namespace tarvok::route
