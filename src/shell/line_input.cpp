/*
 * Takes keys one at a time, sleeping between them, and builds a line while echoing what it
 * accepts. Each key is read only after wait_for_key returns, so a stop request can end the program
 * in the middle of a line, by an exception that passes through read_echoed_line.
 */
#include "shell/line_input.h"

#include "platform/time/time.h"
#include "run/session.h"
#include "shell/stop_request.h"

namespace tarvok::shell {
namespace {

constexpr int key_backspace = 8;
constexpr int key_enter = 13;

void erase_last(platform::Screen& screen) {
  // At column 1 nothing is erased: the position never moves back to the row above.
  const platform::TextPosition at = screen.text_position();
  if (at.col <= 1) return;
  screen.set_text_position(at.row, at.col - 1);
  screen.out_text(" ");
  screen.set_text_position(at.row, at.col - 1);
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
    // Only printable ASCII is taken. With a capacity of 3, a fourth character is neither stored
    // nor echoed, so the screen keeps matching the line.
    if (code < 32 || code > 126 || line.size() >= capacity) continue;
    line.push_back(static_cast<char>(code));
    m.screen().out_text(std::string(1, static_cast<char>(code)));
  }
}

void discard_key(session& m) {
  if (m.platform.keyboard.read_key() == 0) m.platform.keyboard.read_key();
}

}  // namespace tarvok::shell
