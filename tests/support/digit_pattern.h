// Text of a fixed form with digits in given places, such as a time stamp. Not
// std::regex: GCC 12 warns inside <regex> at some optimisation levels with and
// without the sanitizers, and warnings are errors.
#pragma once

#include <cstddef>
#include <string_view>

namespace tarvok::testing {

// True when `text` has the form of `pattern`, where each '#' stands for any
// digit and every other character for itself.
inline bool matches_digit_pattern(std::string_view text, std::string_view pattern) {
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (pattern[i] == '#' ? !digit : text[i] != pattern[i]) return false;
  }
  return true;
}

}  // namespace tarvok::testing
