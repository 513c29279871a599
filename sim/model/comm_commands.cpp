/*
 * Formats and parses the communication settings behind the command rows. Address, rate and parity
 * changes are only returned in the reply's link_change, for the caller to apply, while the lock
 * changes at once.
 */
#include "model/comm_commands.h"

#include "model/values.h"

namespace sim {

std::string address_text(const Link& link) { return std::to_string(link.address); }

Reply program_address(std::string_view value) {
  const auto address = parse_address(value);
  if (!address) return error_reply(ErrorCode::out_of_range);
  // Filling only the address leaves rate and parity as they are when the change is applied.
  return {std::to_string(*address), {}, {address, std::nullopt, std::nullopt}};
}

std::string rate_text(const Link& link) { return std::to_string(link.line.baud); }

Reply program_rate(std::string_view value) {
  const auto baud = parse_baud(value);
  if (!baud) return error_reply(ErrorCode::out_of_range);
  return {std::string(value), {}, {std::nullopt, baud, std::nullopt}};
}

std::string parity_text(const Link& link) { return std::string(parity_code(link.line.parity)); }

Reply program_parity(std::string_view value) {
  const auto parity = parse_parity_code(value);
  if (!parity) return error_reply(ErrorCode::out_of_range);
  return {std::string(value), {}, {std::nullopt, std::nullopt, parity}};
}

std::string lock_text(bool locked) { return locked ? "LK" : "EN"; }

// Writes through the reference, and only after the value has passed the check, so a refused value
// keeps the old lock.
Reply program_lock(bool& locked, std::string_view value) {
  if (value != "LK" && value != "EN") return error_reply(ErrorCode::out_of_range);
  locked = value == "LK";
  return {lock_text(locked), {}, {}};
}

}  // namespace sim
