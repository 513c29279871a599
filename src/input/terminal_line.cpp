/*
 * Keeps the typed line and its echo in step, with `terminal_ptr` as the count of characters typed
 * since the last send. `terminal_send` sets it to 0 but keeps the line: Enter alone then repeats
 * the line, while the first new character or a macro replaces it.
 */
#include "input/terminal_line.h"

#include <string>

#include "screens/terminal_screen.h"
#include "screens/field_drawing.h"

namespace tarvok::input {
namespace {

// Typed macros are stored in upper case, so a typed NONE still counts as a macro.
bool has_macro(std::string_view text) { return !text.empty() && text.find("none") == std::string_view::npos; }

}  // namespace

char typed_key(char key) { return key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key; }

void type_terminal_character(const terminal_context& c, char key) {
  terminal_state& t = c.terminal;
  // A line end is never typed: Enter sends the line.
  if (key == '\r' || key == '\n' || t.terminal_ptr >= typed_line_limit) return;
  key = typed_key(key);
  screens::echo_at_cursor(c.screen, std::string_view(&key, 1));
  t.terminal_line.resize(t.terminal_ptr);
  t.terminal_line.push_back(key);
  ++t.terminal_ptr;
}

void erase_terminal_typing(const terminal_context& c) {
  terminal_state& t = c.terminal;
  if (t.terminal_ptr == 0) return;
  --t.terminal_ptr;
  if (t.terminal_line.size() > t.terminal_ptr) t.terminal_line.resize(t.terminal_ptr);
  screens::erase_terminal_character(c.screen);
}

// `text` must not be a view of `terminal_line`, which shrinks while the old typing is erased.
void replace_typed_line(const terminal_context& c, std::string_view text) {
  while (c.terminal.terminal_ptr > 0) erase_terminal_typing(c);
  const std::string_view line = text.substr(0, typed_line_limit);
  screens::echo_at_cursor(c.screen, line);
  c.terminal.terminal_line = line;
  c.terminal.terminal_ptr = line.size();
}

std::string terminal_send(const terminal_context& c) {
  terminal_state& t = c.terminal;
  // Each Enter without typing adds a carriage return; a full line is sent
  // again as it stands.
  if (t.terminal_line.size() < terminal_line_capacity) t.terminal_line.push_back('\r');
  t.terminal_ptr = 0;
  screens::next_terminal_line(c.screen);
  return t.terminal_line;
}

std::optional<std::string> send_key_macro(const terminal_context& c, const setup::macro_table& macros, int digit) {
  if (digit < 0 || digit >= static_cast<int>(setup::macro_count)) return std::nullopt;
  const std::string macro = macros[static_cast<std::size_t>(digit)];
  if (!has_macro(macro)) return std::nullopt;
  // "AB^MCD" puts "AB" on the line and sends it with a carriage return; the "CD" is dropped.
  // Without the mark the whole macro is placed and waits for Enter.
  const std::size_t send_mark = macro.find("^M");
  replace_typed_line(c, std::string_view(macro).substr(0, send_mark));
  if (send_mark == std::string::npos) return std::nullopt;
  return terminal_send(c);
}

}  // namespace tarvok::input
