// The states of the monitoring system's state sets, by the texts the fields
// show. A text that is none of them (an "N/A", the "X" placeholders of a value
// not yet known) gives no state, so that the set is left out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tarvok::metrics {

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

}  // namespace tarvok::metrics
