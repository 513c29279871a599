// Field texts read as numbers for the monitoring system. A text that is not a
// reading (an "N/A", the "X" placeholders of a value not yet known) gives
// nothing, so that it is left out rather than written as 0.
#pragma once

#include <optional>
#include <string_view>

namespace tarvok::metrics {

// A decimal number as the decoders write it: "14.3", "38", "-5", "14250.000";
// blanks around it are ignored.
std::optional<double> decimal_reading(std::string_view text);

// The codes of the choice fields, as the HELP lines describe them.
// Fault items: "OK " 0, "FLT" 1, "OK*" 2 (cleared, latched until F6), "N/A" 3.
std::optional<int> fault_state_code(std::string_view text);
// Switch positions: "A" 1, "B" 2.
std::optional<int> switch_position_code(std::string_view text);
// Switch modes: "MAN" 0, "AUTO" 1.
std::optional<int> switch_mode_code(std::string_view text);
// RF: "OFF" 0, "WRM" 1, "ON" 2.
std::optional<int> rf_state_code(std::string_view text);
// Selected pre-select: "NONE" 0, "1" to "3".
std::optional<int> preselect_code(std::string_view text);

// A field's label as a name: "XVA = " gives "XVA", " 5V = " gives "5V".
std::string_view label_name(std::string_view label);

}  // namespace tarvok::metrics
