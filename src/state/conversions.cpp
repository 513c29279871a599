/*
 * Cuts device answers into value text and turns digit groups into numbers. The digit functions
 * check nothing, so callers test the group with has_group first; the text functions accept any
 * length, empty included.
 */
#include "state/conversions.h"

namespace tarvok::state {

int hex_digit(char c) {
  const int code = static_cast<unsigned char>(c);
  if (c >= '0' && c <= '9') return code - '0';
  // 'A' is code 65 and gives 10, but a lowercase 'a' is 97 and gives 42.
  return code - 55;
}

int hex_pair(std::string_view two) { return 16 * hex_digit(two[0]) + hex_digit(two[1]); }

// "1A2B" gives 256 x 26 + 43 = 6699.
int hex_quad(std::string_view four) {
  return 256 * hex_pair(four.substr(0, 2)) + hex_pair(four.substr(2, 2));
}

// The mask also brings negative values into range: -42 becomes "214".
std::string byte_decimal(int value) { return std::to_string(value & 0xFF); }

// "12345678" becomes "12345.678", "123" becomes "12.3" and "7" becomes "0.7"; an empty text gives
// "0.".
std::string insert_point(std::string_view digits) {
  const std::string text(digits);
  switch (text.size()) {
    case 8:
    case 7:
    case 6:
      return text.substr(0, 5) + "." + text.substr(5);
    case 5:
    case 4:
    case 3:
    case 2:
      return text.substr(0, text.size() - 1) + "." + text.substr(text.size() - 1);
    default:
      return "0." + text.substr(0, 1);
  }
}

bool is_error_answer(std::string_view answer) { return answer.find('?') != std::string_view::npos; }

bool has_value_part(std::string_view answer) { return answer.find('_') != std::string_view::npos; }

std::string_view answer_value(std::string_view answer) {
  const auto mark = answer.find('_');
  if (mark == std::string_view::npos) return {};
  return answer.substr(mark + 1);
}

std::string_view first_line(std::string_view text) {
  auto end = text.find('\r');
  if (end == std::string_view::npos) end = text.find(']');
  // With neither mark present, end is npos and the whole text is returned.
  return text.substr(0, end);
}

std::string_view answer_line(std::string_view answer) { return first_line(answer_value(answer)); }

bool has_group(std::string_view text, std::size_t pos, std::size_t count) { return pos + count <= text.size(); }

// The view takes every field's text at each refresh: a plain loop, not a search.
std::string_view unpadded(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace tarvok::state
