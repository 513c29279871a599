// What the SNMP face reads, handed to it by the shell: what every face reads.
#pragma once

#include "view/face_sources.h"

namespace tarvok::snmp {

using view::face_sources;

}  // namespace tarvok::snmp
