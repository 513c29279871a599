/*
 * Models the serial line: how long a character takes, how bit 7 carries parity, and how rates and
 * parities map to indexes and text. Sending and receiving share frame_parity, so read_wire_byte
 * finds a mismatch by framing the seven bits again and comparing.
 */
#include "model/line.h"

#include <array>
#include <bit>

namespace sim {

namespace {

// The position in the array is the index reported, so the order must stay.
constexpr std::array<std::uint32_t, 7> rates_by_index{9600, 4800, 2400, 1200, 600, 300, 19200};

struct ParityName {
  Parity parity;
  std::string_view code;
};
constexpr std::array<ParityName, 3> parity_names{
    {{Parity::even, "EV"}, {Parity::odd, "OD"}, {Parity::none, "NO"}}};

}  // namespace

Time character_time(std::uint32_t baud) {
  // Eleven bits in nanoseconds: 9600 baud gives 1145833, rounded down. A rate of 0 counts as 1 to
  // avoid dividing by zero.
  return Time(11'000'000'000LL / static_cast<long long>(baud == 0 ? 1 : baud));
}

std::uint8_t frame_parity(std::uint8_t ch7, Parity p) {
  if (p == Parity::none) return ch7;
  const auto ch = static_cast<std::uint8_t>(ch7 & 0x7F);
  const bool odd_ones = (std::popcount(ch) % 2) == 1;
  // 'A' (0x41) has two one bits, so it stays 0x41 at even parity and becomes 0xC1 at odd.
  const bool set_bit7 = (p == Parity::even) ? odd_ones : !odd_ones;
  return set_bit7 ? static_cast<std::uint8_t>(ch | 0x80) : ch;
}

LineChar read_wire_byte(std::uint8_t wire_byte, Parity own) {
  const auto ch = static_cast<std::uint8_t>(wire_byte & 0x7F);
  if (own == Parity::none) return {ch, (wire_byte & 0x80) != 0};
  return {ch, frame_parity(ch, own) != wire_byte};
}

std::optional<int> rate_index(std::uint32_t baud) {
  for (std::size_t i = 0; i < rates_by_index.size(); ++i)
    if (rates_by_index[i] == baud) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<std::uint32_t> parse_baud(std::string_view text) {
  for (auto rate : rates_by_index)
    if (text == std::to_string(rate)) return rate;
  return std::nullopt;
}

int parity_index(Parity p) { return static_cast<int>(p); }

std::string_view parity_code(Parity p) {
  for (const auto& n : parity_names)
    if (n.parity == p) return n.code;
  return "NO";
}

std::optional<Parity> parse_parity_code(std::string_view text) {
  for (const auto& n : parity_names)
    if (n.code == text) return n.parity;
  return std::nullopt;
}

}  // namespace sim
