/*
 * Converts between decimal text and integer thousandths, and formats hex fields. Bad text gives
 * nullopt, and the signed and stepped parsers both build on parse_milli, so its length limit and
 * digit rules hold for them too.
 */
#include "model/values.h"

#include <cstdio>

namespace sim {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Anything longer cannot be in range and would only risk overflow.
constexpr std::size_t max_number_length = 12;

}  // namespace

std::optional<Milli> parse_milli(std::string_view text) {
  if (text.empty() || text.size() > max_number_length) return std::nullopt;
  Milli whole = 0;
  Milli fraction = 0;
  int fraction_digits = 0;
  bool seen_point = false;
  bool seen_digit = false;
  for (char c : text) {
    if (c == '.' && !seen_point) {
      seen_point = true;
    } else if (!is_digit(c)) {
      return std::nullopt;
    } else if (!seen_point) {
      seen_digit = true;
      whole = whole * 10 + (c - '0');
    } else {
      seen_digit = true;
      // Past the third decimal only zeros are accepted: "1.2500" gives 1250, while "1.2505" is
      // refused rather than rounded.
      if (fraction_digits == 3) {
        if (c != '0') return std::nullopt;
        continue;
      }
      fraction = fraction * 10 + (c - '0');
      ++fraction_digits;
    }
  }
  // A lone "." or no digit at all fails here, while ".5" and "5." pass.
  if (!seen_digit) return std::nullopt;
  // Scales short fractions to thousandths: "0.5" holds 5 after one digit and becomes 500.
  for (; fraction_digits < 3; ++fraction_digits) fraction *= 10;
  return whole * 1000 + fraction;
}

std::optional<Milli> parse_signed_milli(std::string_view text) {
  if (!text.starts_with('-')) return parse_milli(text);
  const auto magnitude = parse_milli(text.substr(1));
  if (!magnitude) return std::nullopt;
  return -*magnitude;
}

std::optional<Milli> parse_stepped(std::string_view text, SteppedRange range) {
  const auto value = parse_milli(text);
  if (!value || *value < range.min || *value > range.max) return std::nullopt;
  // Steps count from the minimum, not from zero.
  if ((*value - range.min) % range.step != 0) return std::nullopt;
  return value;
}

std::string format_milli(Milli value, int decimals) {
  // The sign is handled apart because -500 / 1000 is 0 and would lose it.
  const bool negative = value < 0;
  const Milli magnitude = negative ? -value : value;
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / 1000);
  if (decimals <= 0) return text;
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, "%03lld", static_cast<long long>(magnitude % 1000));
  return text + "." + std::string(fraction, static_cast<std::size_t>(decimals < 3 ? decimals : 3));
}

std::optional<int> parse_address(std::string_view text) {
  if (text.empty() || text.size() > 3) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (!is_digit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > 255) return std::nullopt;
  return value;
}

// The width is a minimum: a larger value prints more digits and would shift the fields after it.
std::string hex_digits(unsigned value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", width, value);
  return text;
}

}  // namespace sim
