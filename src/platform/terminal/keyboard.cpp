/*
 * Queues key presses as plain integers, first in, first out, with a 0 marking that the next one is
 * a scan code.
 */
#include "platform/terminal/keyboard.h"

namespace tarvok::platform {

int Keyboard::read_key() {
  if (codes_.empty()) return -1;
  const int code = codes_.front();
  codes_.pop_front();
  return code;
}

// An empty buffer gives {false, -1}. Mixing in a lone read_key() can split an extended pair.
dos_key Keyboard::read_dos_key() {
  const int first = read_key();
  if (first != 0) return {false, first};
  return {true, read_key()};
}

void Keyboard::push_char(int code) {
  // A 0 would read as the first half of an extended key.
  if (code > 0 && code <= 0xFF) codes_.push_back(code);
}

void Keyboard::push_extended(int scan_code) {
  codes_.push_back(0);
  codes_.push_back(scan_code & 0xFF);
}

void Keyboard::push(const dos_key& key) {
  if (key.extended) {
    push_extended(key.code);
  } else {
    push_char(key.code);
  }
}

}  // namespace tarvok::platform
