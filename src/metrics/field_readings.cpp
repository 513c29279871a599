/*
 * Reads blank-padded field texts as numbers, choice indices and names, trimming them first and
 * giving an empty optional for a value that does not fit.
 */
#include "metrics/field_readings.h"

#include <charconv>
#include <cmath>

namespace tarvok::metrics {
namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::optional<double> decimal_reading(std::string_view text) {
  text = trimmed(text);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  // The number must take up the whole text, so 12X gives nothing. from_chars also accepts inf and
  // nan, which isfinite turns away.
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int64_t> hertz_reading(std::string_view text) {
  const std::optional<double> megahertz = decimal_reading(text);
  // The field holds whole kHz, so whole hertz lose nothing; a number far past
  // any band is no frequency (and would not fit).
  if (!megahertz || std::abs(*megahertz) > 1e9) return std::nullopt;
  // Rounds rather than truncates, since the product may fall just below the whole number.
  return std::llround(*megahertz * 1e6);
}

std::optional<std::size_t> state_shown(std::span<const choice_state> states, std::string_view text) {
  text = trimmed(text);
  for (std::size_t i = 0; i < states.size(); ++i) {
    // Compares the whole text, so OK* is not taken for OK.
    if (states[i].text == text) return i;
  }
  return std::nullopt;
}

// Without an equals sign find gives npos and the whole label is kept.
std::string_view label_name(std::string_view label) { return trimmed(label.substr(0, label.find('='))); }

}  // namespace tarvok::metrics
