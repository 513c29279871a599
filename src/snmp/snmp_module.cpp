// The module's one entry: built into tarvok-snmp.so alone, never into the program.
#include "snmp/snmp_module.h"

#include "snmp/snmp_face.h"

extern "C" __attribute__((visibility("default"))) tarvok::snmp::face* tarvok_make_snmp_face(
    const tarvok::snmp::face_start& start) {
  return new tarvok::snmp::snmp_face(start.sources, start.clock, tarvok::snmp::agentx_settings{start.socket},
                                     start.tell);
}
