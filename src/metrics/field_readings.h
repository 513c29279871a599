// Field texts read as values for the monitoring system. A text that is not a
// reading (an "N/A", the "X" placeholders of a value not yet known) gives
// nothing, so that it is left out rather than written as 0.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tarvok::metrics {

// A decimal number as the decoders write it: "14.3", "38", "-5", "14250.000";
// blanks around it are ignored.
std::optional<double> decimal_reading(std::string_view text);

// A frequency field ("14250.125", in MHz with the kHz after the point) in whole hertz.
std::optional<std::int64_t> hertz_reading(std::string_view text);

// One choice a field can show and the `state` label value that names it.
struct choice_state {
  std::string_view text;   // as the field shows it, without its padding blanks
  std::string_view state;  // lower case, words joined by "_"
};

// The states of each enumeration, in the order the file lists them.
// "OK*" is a fault that has cleared but stays latched until F6.
inline constexpr std::array<choice_state, 4> fault_item_states{
    {{"OK", "ok"}, {"FLT", "fault"}, {"OK*", "cleared"}, {"N/A", "not_available"}}};
inline constexpr std::array<choice_state, 3> rf_states{{{"OFF", "off"}, {"WRM", "warming_up"}, {"ON", "on"}}};
// The switch unit's position names the transceiver it has on line.
inline constexpr std::array<choice_state, 2> switch_position_states{{{"A", "unit_a"}, {"B", "unit_b"}}};
inline constexpr std::array<choice_state, 2> switch_mode_states{{{"AUTO", "automatic"}, {"MAN", "manual"}}};
inline constexpr std::array<choice_state, 4> preselect_states{
    {{"NONE", "none"}, {"1", "1"}, {"2", "2"}, {"3", "3"}}};

// Which of `states` the field text shows; none for any other text (a placeholder).
std::optional<std::size_t> state_shown(std::span<const choice_state> states, std::string_view text);

// A field's label as a name: "XVA = " gives "XVA", " 5V = " gives "5V".
std::string_view label_name(std::string_view label);

}  // namespace tarvok::metrics
