// The layers joined once the port is open: the line every exchange goes out
// on, the PC's end of it, and the road of every answer.
#pragma once

#include <functional>

#include "commands/programming_answers.h"
#include "link/frames.h"
#include "link/line_following.h"
#include "route/answer_road.h"

namespace tarvok::run {
struct session;

struct wiring {
  wiring(session& m, std::function<void()> beat_work);
  wiring(const wiring&) = delete;
  wiring& operator=(const wiring&) = delete;

  // What the main loop does at every half-second beat that a wait holding it
  // (a search) must still do: the view and the metrics file kept going.
  std::function<void()> beat_work;
  link::line_services line;
  link::pc_line pc;
  commands::answer_parts command_answers;
  route::answer_road road;
};

}  // namespace tarvok::run
