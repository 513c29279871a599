// The parts of a session that each layer below the top is handed: built here
// from the whole, so that a page or the main loop can call into a layer
// without the layer seeing anything else.
#pragma once

#include <filesystem>

#include "input/field_context.h"
#include "link/frames.h"
#include "polling/half_seconds.h"
#include "commands/command_arbiter.h"
#include "platform/time/tick_timers.h"
#include "platform/time/waiter.h"
#include "search/search_context.h"

namespace tarvok::run {
struct session;

// The selected field of the page shown (a page without fields has none).
input::field_context fields_of(session& m);
polling::beat_services beat_of(session& m);
platform::tick_waiting wait_of(session& m);

// What a command's frame and its answer work on; holds the line it sends on.
class command_parts {
 public:
  explicit command_parts(session& m);
  command_parts(const command_parts&) = delete;
  command_parts& operator=(const command_parts&) = delete;
  const commands::sending_parts& sending() const { return sending_; }
  const commands::record_parts& record() const { return record_; }
  const commands::answer_parts& answers() const { return answers_; }

 private:
  link::line_services line_;
  link::pc_line pc_;
  commands::record_parts record_;
  commands::sending_parts sending_;
  commands::answer_parts answers_;
};

// A communication search's line, beat and page.
class search_parts {
 public:
  explicit search_parts(session& m);
  search_parts(const search_parts&) = delete;
  search_parts& operator=(const search_parts&) = delete;
  const search::search_context& context() const { return context_; }

 private:
  link::line_services line_;
  polling::beat_services beat_;
  search::search_context context_;
};

}  // namespace tarvok::run
