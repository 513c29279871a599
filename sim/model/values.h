#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

// Decimal numbers are held in thousandths so that steps of 0.125, 0.1 and 0.5 are exact.
using Milli = std::int64_t;

// "14250.125" -> 14250125; digits with at most one point; nullopt when malformed or
// finer than a thousandth.
std::optional<Milli> parse_milli(std::string_view text);
// Also allows a leading '-'.
std::optional<Milli> parse_signed_milli(std::string_view text);

struct SteppedRange {
  Milli min;
  Milli max;
  Milli step;
};
std::optional<Milli> parse_stepped(std::string_view text, SteppedRange range);

// With `decimals` digits after the point, the rest cut off.
std::string format_milli(Milli value, int decimals);

// Plain unsigned decimal, 1 to 255.
std::optional<int> parse_address(std::string_view text);

std::string hex_digits(unsigned value, int width);

}  // namespace sim
