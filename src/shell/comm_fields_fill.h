// The start-up addresses, baud rates and parities of the comm/util fields,
// from which every command frame takes its device address.
#pragma once

#include "setup/user_setup.h"
#include "state/device_state.h"

namespace tarvok::shell {

using setup::configuration;
using setup::user_setup;

void fill_comm_fields(state::device_state& devices, const configuration& config);

}  // namespace tarvok::shell
