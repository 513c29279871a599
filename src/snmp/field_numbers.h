// A field's number as an Integer32 in a unit fine enough for what the devices
// give: frequencies ("14250.125" MHz) in kHz, volts ("14.3") and decibels
// ("11.5") in tenths, temperatures ("+38") in whole degrees Celsius, a plain
// number ("10", "9600") as it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "view/installation_view.h"

namespace tarvok::snmp {

struct field_number {
  std::int32_t value = 0;
  std::string_view units;  // as tarvokFieldNumberUnits gives it: "kHz", "0.1 V", "0.1 dB", "Cel", ""
};

// Nothing for a field without a number, or one that does not fit: a plain
// number with a fraction, or one beyond Integer32.
std::optional<field_number> field_number_of(const view::field_view& field);

}  // namespace tarvok::snmp
