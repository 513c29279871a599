#include "run/wiring.h"

#include "run/device_line.h"
#include "run/session.h"

namespace tarvok::run {

wiring::wiring(session& m)
    : line(line_of(m)),
      pc(pc_line_of(m)),
      command_answers{m.devices, pc, m.sched, m.polls},
      road{m.link, line, pc, m.sched, m.devices, m.history, m.platform.clock, m.commands, command_answers, m.edit} {}

}  // namespace tarvok::run
