/*
 * Collects typed keys during start-up prompts. The line reader waits before each new keystroke,
 * and that wait looks for a stop request before every sleep, so a signal ends the program from
 * inside a prompt by an exception.
 */
#include "shell/line_input.h"

#include "platform/time/time.h"
#include "run/session.h"
#include "shell/stop_request.h"
#include "screens/field_drawing.h"
#include "platform/terminal/keyboard.h"

namespace tarvok::shell {
namespace {

constexpr int key_backspace = platform::key::backspace_code;
constexpr int key_enter = platform::key::enter_code;

void erase_last(platform::Screen& screen) {
  // At column 1 nothing lies to the left to rub out, though the character still leaves the line.
  if (screen.text_position().col > 1) screens::rub_out_before_cursor(screen);
}

}  // namespace

void wait_for_key(session& m) {
  while (!m.platform.keyboard.key_waiting()) {
    end_if_stop_requested(m);
    m.platform.waiter.wait_until(platform::no_deadline);
  }
}

std::string read_echoed_line(session& m, std::size_t capacity) {
  std::string line;
  platform::Keyboard& keyboard = m.platform.keyboard;
  for (;;) {
    wait_for_key(m);
    const int code = keyboard.read_key();
    if (code == 0) {
      keyboard.read_key();  // an extended key has no place in a typed line
      continue;
    }
    if (code == key_enter) return line;
    if (code == key_backspace) {
      if (!line.empty()) {
        line.pop_back();
        erase_last(m.screen());
      }
      continue;
    }
    // Refused characters are not echoed, so screen and line agree: with a capacity of 3 and "abc"
    // held, a "d" vanishes.
    if (code < 32 || code > 126 || line.size() >= capacity) continue;
    line.push_back(static_cast<char>(code));
    screens::echo_at_cursor(m.screen(), std::string(1, static_cast<char>(code)));
  }
}

void discard_key(session& m) {
  // Left unread, the second code would pass for a key of its own.
  if (m.platform.keyboard.read_key() == 0) m.platform.keyboard.read_key();
}

}  // namespace tarvok::shell
