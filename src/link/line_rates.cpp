/*
 * Translates between a rate's index, its text and its place in order of speed, by searching the
 * line_rates table. Index order is not speed order, as 19200 stands last, after 300, so stepping
 * to a faster rate compares the baud values themselves.
 */
#include "link/line_rates.h"

namespace tarvok::link {
namespace {

constexpr std::size_t field_width = 5;

std::string_view trimmed(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

}  // namespace

std::string baud_text_for_index(int user_br) {
  const line_rate* rate = rate_of_index(user_br);
  return rate != nullptr ? std::string(rate->text) : std::string();
}

int baud_index(std::string_view text) {
  text = trimmed(text);
  for (std::size_t i = 0; i < line_rates.size(); ++i) {
    if (line_rates[i].text == text) return static_cast<int>(i);
  }
  return -1;
}

std::string rate_field_text(int user_br) {
  std::string text = baud_text_for_index(user_br);
  if (!text.empty()) text.resize(field_width, ' ');
  return text;
}

// Finds the smallest baud above the current one: from 4800, both 9600 and 19200 qualify and 9600
// wins. From 19200, or from an index that names no rate, nothing qualifies and the slowest, 300,
// is returned.
int next_faster_rate(int user_br) {
  const line_rate* rate = rate_of_index(user_br);
  int next = -1;
  int slowest = 0;
  for (std::size_t i = 0; i < line_rates.size(); ++i) {
    const std::uint32_t baud = line_rates[i].baud;
    if (baud < line_rates[static_cast<std::size_t>(slowest)].baud) slowest = static_cast<int>(i);
    const bool faster = rate != nullptr && baud > rate->baud;
    if (faster && (next < 0 || baud < line_rates[static_cast<std::size_t>(next)].baud)) next = static_cast<int>(i);
  }
  return next >= 0 ? next : slowest;
}

std::optional<int> rate_named_by_first_digits(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.starts_with("19")) return rate_19200;
  for (std::size_t i = 0; i < line_rates.size(); ++i) {
    // 19200 is left out because it shares its "1" with 1200; "12" therefore gives index 3.
    if (i != rate_19200 && line_rates[i].text.front() == text.front()) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace tarvok::link
