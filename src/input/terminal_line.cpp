#include "input/terminal_line.h"

#include <string>

#include "link/frames.h"
#include "run/exchange.h"
#include "run/monitor.h"
#include "screens/terminal_screen.h"
#include "state/line_setting_answers.h"

namespace tarvok::input {
namespace {

bool slow_rate(int user_br) { return user_br == 4 || user_br == 5; }

bool has_macro(std::string_view text) { return !text.empty() && text.find("none") == std::string_view::npos; }

}  // namespace

char typed_key(char key) { return key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key; }

void type_terminal_character(run::monitor& m, char key) {
  run::terminal_state& t = m.terminal;
  // A line end is never typed: Enter sends the line.
  if (key == '\r' || key == '\n' || t.terminal_ptr >= run::typed_line_limit) return;
  key = typed_key(key);
  m.screen().out_text(std::string_view(&key, 1));
  t.terminal_line.resize(t.terminal_ptr);
  t.terminal_line.push_back(key);
  ++t.terminal_ptr;
}

void erase_terminal_typing(run::monitor& m) {
  run::terminal_state& t = m.terminal;
  if (t.terminal_ptr == 0) return;
  --t.terminal_ptr;
  if (t.terminal_line.size() > t.terminal_ptr) t.terminal_line.resize(t.terminal_ptr);
  screens::erase_terminal_character(m.screen());
}

void replace_typed_line(run::monitor& m, std::string_view text) {
  while (m.terminal.terminal_ptr > 0) erase_terminal_typing(m);
  const std::string_view line = text.substr(0, run::typed_line_limit);
  m.screen().out_text(line);
  m.terminal.terminal_line = line;
  m.terminal.terminal_ptr = line.size();
}

void terminal_send(run::monitor& m) {
  run::terminal_state& t = m.terminal;
  m.sched.request_screen = m.pos.current_screen;
  // Each Enter without typing adds a carriage return; a full line is sent
  // again as it stands.
  if (t.terminal_line.size() < run::terminal_line_capacity) t.terminal_line.push_back('\r');
  if (const auto parity = state::parity_of_sent_line(t.terminal_line)) m.config.setup.user_ps = *parity;
  t.terminal_ptr = 0;
  screens::next_terminal_line(m.screen());
  m.link.response_timeout_ticks = slow_rate(m.config.setup.user_br) ? terminal_slow_ticks : terminal_ticks;
  link::transmit(m.link, run::line_of(m), t.terminal_line);
}

void send_key_macro(run::monitor& m, int digit) {
  if (digit < 0 || digit >= static_cast<int>(run::macro_count)) return;
  const std::string macro = m.key_macro_table[static_cast<std::size_t>(digit)];
  if (!has_macro(macro)) return;
  const std::size_t send_mark = macro.find("^M");
  replace_typed_line(m, std::string_view(macro).substr(0, send_mark));
  if (send_mark != std::string::npos) terminal_send(m);
}

}  // namespace tarvok::input
