// What happens to the installation, on the error stream when it is no
// terminal's screen (run/session.h: events), one line each with the priority
// journald reads: the start line, each new fault, each device lost and found
// again, the port lost and back. A device's change is said once; while the
// port is lost its devices' silence is the port's, and is said as the port.
#pragma once

#include <string_view>

#include "platform/files/priority_lines.h"
#include "state/answer_decoding.h"

namespace tarvok::run {
struct session;
}

namespace tarvok::shell {

// After a poll answer: the faults it brought, and a device that answers for
// the first time or again.
void tell_answer_events(run::session& m, const state::answer_changes& changes);
// A device's turn timed out: said when it answered before ("No Communication")
// or never did ("no answer since start"), and not while the port is lost.
void tell_device_lost(run::session& m, int unit);
void tell_port_lost(run::session& m, std::string_view notice);
void tell_port_back(run::session& m, std::string_view port_name);
// Anything else worth a line: what became of a damaged history at start, the metrics file.
void tell(run::session& m, platform::priority level, std::string_view text);

}  // namespace tarvok::shell
