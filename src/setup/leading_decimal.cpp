/*
 * Accumulates the digits in a wider type, so passing the int range is noticed before the result is
 * narrowed.
 */
#include "setup/leading_decimal.h"

#include <climits>

namespace tarvok::setup {

int leading_decimal(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  long long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    if (value > INT_MAX) {
      // The magnitude of INT_MIN is 2147483648; the sign applied below turns it back into INT_MIN.
      value = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
      break;
    }
  }
  return static_cast<int>(negative ? -value : value);
}

}  // namespace tarvok::setup
