/*
 * Computes bit 7 and the length of a character in plain arithmetic, for ports without a UART.
 * outgoing and incoming change a byte only when framing is done in software at 7 data bits.
 */
#include "platform/serial/line_framing.h"

#include <bit>

#include "platform/serial/serial_port.h"

namespace tarvok::platform {

bool low_seven_bits_even(std::uint8_t ch) { return std::popcount(static_cast<unsigned>(ch & 0x7F)) % 2 == 0; }

std::uint8_t line_framing::outgoing(std::uint8_t ch) const {
  if (!in_software || data_bits != 7) return ch;
  const auto data = static_cast<std::uint8_t>(ch & 0x7F);
  bool bit7 = true;  // without parity the eighth bit time is the first stop bit: a mark
  // 'A' (0x41) has two one bits, so even parity sends 0x41 and odd parity 0xC1.
  if (parity_bits == parity_even) bit7 = !low_seven_bits_even(ch);
  if (parity_bits == parity_odd) bit7 = low_seven_bits_even(ch);
  return static_cast<std::uint8_t>(bit7 ? data | 0x80 : data);
}

std::uint8_t line_framing::incoming(std::uint8_t byte) const {
  if (!in_software || data_bits != 7) return byte;
  return static_cast<std::uint8_t>(byte & 0x7F);
}

int line_framing::bits_per_character(int stop_bits) const {
  // With 7 data bits, even parity and one stop bit this is 1 + 7 + 1 + 1 = 10.
  return 1 + data_bits + (parity_bits == parity_none ? 0 : 1) + stop_bits;
}

}  // namespace tarvok::platform
