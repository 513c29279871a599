// The road of a poll's answer: the decoder its request names changes the
// device tables, the faults that became new are recorded, and a device that
// answers again after it was marked silent is fresh again. It draws nothing:
// it says what changed, for the page shown to draw.
#pragma once

#include "faultlog/fault_history.h"
#include "faultlog/fault_recording.h"
#include "link/link_state.h"
#include "platform/time/clock.h"
#include "polling/schedule.h"
#include "state/answer_decoding.h"
#include "state/device_state.h"

namespace tarvok::route {

struct poll_answer_road {
  link::link_state& link;
  polling::schedule& sched;
  state::device_state& devices;
  faultlog::fault_history& history;
  const faultlog::history_file& history_file;
  const platform::Clock& clock;  // dates the records
};

struct poll_answer_changes {
  state::answer_changes changes;
  bool decoded = false;       // the answer had a request to be read by
  int polled_unit = 0;        // the unit whose row the decoder filled
  int answering_unit = 0;     // the device the request went to
  int comm_field = -1;        // the comm/util field a comm/util answer fills
  bool fresh_again = false;   // it was marked silent and answers now: all its values are drawn again
  bool history_grew = false;  // new faults were recorded
  faultlog::save_result saved;  // the history file, when it was written or tried
};

// Takes the answer in the response buffer, for the request outstanding and
// the unit polled, and empties the buffer.
poll_answer_changes take_poll_answer(const poll_answer_road& road);

}  // namespace tarvok::route
