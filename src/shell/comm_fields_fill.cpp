#include "shell/comm_fields_fill.h"

#include <optional>
#include <string>
#include <string_view>

#include "state/change_rules.h"
#include "state/field_tables.h"

namespace tarvok::shell {
namespace {

// Units A and B take the two addresses after the switch unit's, so 253 is
// the last switch address that leaves room for both.
constexpr int last_switch_address_with_units = 253;

// "EV", "OD", "NO"; empty for an index that names no parity.
std::string_view parity_text(int user_ps) {
  switch (user_ps) {
    case 0: return "EV";
    case 1: return "OD";
    case 2: return "NO";
    default: return "";
  }
}

// Without an address the field keeps its placeholder.
void fill_unit(state::comm_row& row, std::optional<int> address, const configuration& config) {
  if (address) state::store_text(row[state::comm_address], std::to_string(*address));
  state::store_text(row[state::comm_baud_rate], config.baud_text);
  const auto parity = parity_text(config.setup.user_ps);
  if (!parity.empty()) state::store_text(row[state::comm_parity], parity);
}

}  // namespace

void fill_comm_fields(state::device_state& devices, const configuration& config) {
  // Only the low byte of the configured number is a bus address.
  const int address = config.setup.user_addr & 0xFF;
  auto& rows = devices.comm_fields;
  if (config.setup.redundant_flag != 1) {
    fill_unit(rows[state::unit_a], address, config);
    return;
  }
  const bool units_fit = address <= last_switch_address_with_units;
  fill_unit(rows[state::switch_unit], address, config);
  fill_unit(rows[state::unit_a], units_fit ? std::optional(address + 1) : std::nullopt, config);
  fill_unit(rows[state::unit_b], units_fit ? std::optional(address + 2) : std::nullopt, config);
}

}  // namespace tarvok::shell
