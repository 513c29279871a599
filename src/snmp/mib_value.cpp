/*
 * Makes the typed values; gauges, counters and texts are forced into their range here, while
 * integer_value keeps its number as given.
 */
#include "snmp/mib_value.h"

#include <algorithm>

namespace tarvok::snmp {
namespace {

constexpr std::uint64_t max_unsigned32 = 0xFFFFFFFFu;
constexpr std::size_t max_display_string = 255;

}  // namespace

mib_value integer_value(std::int64_t n) { return {mib_type::integer, n, {}}; }

mib_value gauge_value(std::uint64_t n) {
  return {mib_type::gauge, static_cast<std::int64_t>(std::min(n, max_unsigned32)), {}};
}

// Keeps the low 32 bits: 2^32 + 5 becomes 5.
mib_value counter_value(std::uint64_t n) { return {mib_type::counter, static_cast<std::int64_t>(n & max_unsigned32), {}}; }

mib_value truth_value(bool b) { return integer_value(b ? 1 : 2); }

mib_value text_value(std::string_view text) {
  std::string shown(text.substr(0, max_display_string));
  for (char& c : shown) {
    if (c < ' ' || c > '~') c = '?';
  }
  return {mib_type::octets, 0, std::move(shown)};
}

}  // namespace tarvok::snmp
