#include "snmp/field_numbers.h"

#include <cmath>
#include <limits>

namespace tarvok::snmp {
namespace {

struct encoding {
  std::string_view view_unit;  // the view's unit of the number
  double scale;                // the view's number times this is the integer
  std::string_view units;
};

// Each one exact for the digits the devices send.
constexpr encoding encodings[] = {
    {"Hz", 1e-3, "kHz"},
    {"V", 10, "0.1 V"},
    {"dB", 10, "0.1 dB"},
    {"Cel", 1, "Cel"},
    {"", 1, ""},
};

}  // namespace

std::optional<field_number> field_number_of(const view::field_view& field) {
  if (!field.number) return std::nullopt;
  for (const encoding& e : encodings) {
    if (e.view_unit != field.unit) continue;
    const double scaled = *field.number * e.scale;
    const double whole = std::round(scaled);
    // Tenths read from text carry a binary fraction; a plain number must be whole.
    if (e.view_unit.empty() && whole != scaled) return std::nullopt;
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max()) {
      return std::nullopt;
    }
    return field_number{static_cast<std::int32_t>(whole), e.units};
  }
  return std::nullopt;
}

}  // namespace tarvok::snmp
