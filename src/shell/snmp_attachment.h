// --snmp: the SNMP face joined to a session and to the program's wait. What
// it has to say goes to row 25 and, without a terminal, to the error stream.
#pragma once

#include <memory>
#include <string>

#include "platform/time/poll_waiter.h"
#include "run/session.h"
#include "snmp/snmp_face.h"

namespace tarvok::shell {

// `socket` empty: net-snmp's default master socket. The face must end
// before the session and the waiter.
std::unique_ptr<snmp::snmp_face> attach_snmp_face(run::session& m, platform::PollWaiter& waiter,
                                                  const std::string& socket);

}  // namespace tarvok::shell
