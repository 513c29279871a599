#include "metrics/field_readings.h"


namespace tarvok::metrics {
namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::optional<std::size_t> state_shown(std::span<const choice_state> states, std::string_view text) {
  text = trimmed(text);
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].text == text) return i;
  }
  return std::nullopt;
}

}  // namespace tarvok::metrics
