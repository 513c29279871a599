/*
 * Maps a line rate's text to its index and back through one array, where the position is the
 * index, so the two directions cannot disagree.
 */
#include "run/baud_rates.h"

#include <array>

namespace tarvok::run {
namespace {

// Order matters: 19200 sits last, at index 6, so a higher index does not mean a faster rate.
constexpr std::array<std::string_view, 7> rates{"9600", "4800", "2400", "1200", "600", "300", "19200"};

std::string_view trimmed(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

}  // namespace

std::string baud_text_for_index(int user_br) {
  if (user_br < 0 || user_br >= static_cast<int>(rates.size())) return "";
  return std::string(rates[static_cast<std::size_t>(user_br)]);
}

int baud_index(std::string_view rate) {
  // "9600  " gives 0, but a leading blank stays and gives -1.
  rate = trimmed(rate);
  for (std::size_t i = 0; i < rates.size(); ++i) {
    if (rates[i] == rate) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace tarvok::run
