/*
 * Matches a field's text, stripped of padding, against a state table; comparing whole texts keeps
 * "OK" and "OK*" apart.
 */
#include "metrics/field_readings.h"

#include "state/conversions.h"

namespace tarvok::metrics {

std::optional<std::size_t> state_shown(std::span<const choice_state> states, std::string_view text) {
  text = state::unpadded(text);
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].text == text) return i;
  }
  return std::nullopt;
}

}  // namespace tarvok::metrics
