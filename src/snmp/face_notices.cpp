/*
 * Words the two messages from its arguments alone; it keeps no state, so the caller must know
 * whether the subtree had been registered.
 */
#include "snmp/face_notices.h"

namespace tarvok::snmp {

face_notice master_absent(std::string_view socket, bool was_registered) {
  const std::string where(socket);
  face_notice n;
  n.warning = true;
  // A master that was lost and one not reached need different advice: only the second asks about
  // snmpd's configuration.
  if (was_registered) {
    n.line = "SNMP: snmpd at " + where + " gone - retrying";
    n.stream = "SNMP: the AgentX master at " + where + " went away; polling goes on, joining it again every 15 s";
  } else {
    n.line = "SNMP: no snmpd at " + where + " - retrying";
    n.stream = "SNMP: no AgentX master at " + where +
               " (is snmpd running, with \"master agentx\"?); polling goes on, trying again every 15 s";
  }
  return n;
}

face_notice master_joined(std::string_view socket) {
  // The empty line clears row 25.
  return {"", "SNMP: subtree registered with the AgentX master at " + std::string(socket), false};
}

}  // namespace tarvok::snmp
