// --snmp: the SNMP face joined to a session and to the program's wait. What
// it has to say goes to row 25 and, without a terminal, to the error stream.
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "platform/time/poll_waiter.h"
#include "run/session.h"
#include "snmp/snmp_module.h"

namespace tarvok::shell {

// The face's module, loaded at the start: one that cannot be loaded ends
// the start, as a bad option does.
std::variant<snmp::make_face_function, std::string> load_snmp_module();

// `socket` empty: net-snmp's default master socket. The face must end
// before the session and the waiter.
std::unique_ptr<snmp::face> attach_snmp_face(run::session& m, platform::PollWaiter& waiter,
                                             snmp::make_face_function make, const std::string& socket);

}  // namespace tarvok::shell
