// tarvokInstallation: the configuration, the port, polling and why not, the
// version and start, the counters, and where the event and notification
// numbers stand.
#pragma once

#include <cstddef>
#include <cstdint>

#include "snmp/mib_image.h"
#include "view/installation_view.h"

namespace tarvok::snmp {

void add_installation_scalars(mib_image& image, const view::installation_view& v, std::size_t stored_faults,
                              std::uint32_t last_notification);

}  // namespace tarvok::snmp
