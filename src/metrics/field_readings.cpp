#include "metrics/field_readings.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace tarvok::metrics {
namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<int> code_of(std::string_view text, std::initializer_list<std::pair<std::string_view, int>> codes) {
  for (const auto& [choice, code] : codes) {
    if (text == choice) return code;
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> decimal_reading(std::string_view text) {
  text = trimmed(text);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> fault_state_code(std::string_view text) {
  // "OK " keeps its blank in the field; trimming would make it equal to nothing else.
  return code_of(text, {{"OK ", 0}, {"FLT", 1}, {"OK*", 2}, {"N/A", 3}});
}

std::optional<int> switch_position_code(std::string_view text) { return code_of(trimmed(text), {{"A", 1}, {"B", 2}}); }

std::optional<int> switch_mode_code(std::string_view text) { return code_of(trimmed(text), {{"MAN", 0}, {"AUTO", 1}}); }

std::optional<int> rf_state_code(std::string_view text) {
  return code_of(trimmed(text), {{"OFF", 0}, {"WRM", 1}, {"ON", 2}});
}

std::optional<int> preselect_code(std::string_view text) {
  return code_of(trimmed(text), {{"NONE", 0}, {"1", 1}, {"2", 2}, {"3", 3}});
}

std::string_view label_name(std::string_view label) { return trimmed(label.substr(0, label.find('='))); }

}  // namespace tarvok::metrics
