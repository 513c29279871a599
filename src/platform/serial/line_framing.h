// What a UART does to a character's eighth bit, for ports that cannot do it themselves
// (a pseudo-terminal keeps no parity or character size). Every character is 8 bits
// between start and stop: at 7 data bits with parity, bit 7 is the parity bit.
#pragma once

#include <cstdint>

namespace tarvok::platform {

// Even (true) or odd (false) number of one bits in bits 0 to 6.
bool low_seven_bits_even(std::uint8_t ch);

struct line_framing {
  int parity_bits = 0;  // parity_even, parity_odd or parity_none
  int data_bits = 8;
  bool in_software = false;  // the port does not frame parity and size itself

  // The byte to hand to the port for a character.
  std::uint8_t outgoing(std::uint8_t ch) const;
  // The character a UART at this setting would deliver for a byte from the port.
  std::uint8_t incoming(std::uint8_t byte) const;
  // Bit times of one character on the line: start, data, parity, stop bits.
  int bits_per_character(int stop_bits) const;
};

}  // namespace tarvok::platform
