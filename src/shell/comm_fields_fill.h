// The start-up addresses, baud rates and parities of the comm/util fields,
// from which every command frame takes its device address.
#pragma once

#include "run/user_setup.h"
#include "state/device_state.h"

namespace tarvok::shell {

using run::configuration;
using run::user_setup;

void fill_comm_fields(state::device_state& devices, const configuration& config);

}  // namespace tarvok::shell
