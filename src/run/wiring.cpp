/*
 * Joins the layers in the order the members are declared: command_answers needs pc, and road needs
 * line, pc and command_answers.
 */
#include "run/wiring.h"

#include <utility>

#include "run/device_line.h"
#include "run/session.h"

namespace tarvok::run {

wiring::wiring(session& m, std::function<void()> work)
    : beat_work(std::move(work)),
      line(line_of(m)),
      pc(pc_line_of(m)),
      command_answers{m.devices, pc, m.sched, m.polls},
      road{m.link, line, pc, m.sched, m.devices, m.history, m.platform.clock, m.commands, command_answers, m.edit} {}

}  // namespace tarvok::run
