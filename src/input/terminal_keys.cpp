/*
 * Shares out the keys of terminal mode and of the key definitions page. Each handler splits off
 * extended keys first, then treats the control codes, and takes what remains as typed characters.
 * Both return true for every key, including those they ignore.
 */
#include "input/terminal_keys.h"

#include "input/macro_editing.h"
#include "input/terminal_line.h"
#include "input/terminal_selection.h"
#include "run/monitor.h"

namespace tarvok::input {
namespace {

namespace scan = platform::scan;

constexpr int backspace = 8;
constexpr int tab = 9;
constexpr int enter = 13;
constexpr int escape = 27;

// The range works because the code of Alt-0 follows those of Alt-1 to Alt-9, so 0 is the last
// digit here and needs its own case in `digit_of`.
bool is_alt_digit(int code) { return code >= scan::alt_1 && code <= scan::alt_0; }
int digit_of(int code) { return code == scan::alt_0 ? 0 : code - scan::alt_1 + 1; }

void terminal_extended_key(run::monitor& m, int code) {
  switch (code) {
    case scan::alt_b: start_selection(m, panel_list::baud_rate); return;
    case scan::alt_p: start_selection(m, panel_list::parity); return;
    case scan::up: move_selection(m, -1); return;
    case scan::down: move_selection(m, +1); return;
    default: break;
  }
  // The cursor sits on the panel during a selection: nothing is typed there.
  if (is_alt_digit(code) && !m.terminal.selecting()) send_key_macro(m, digit_of(code));
}

void definitions_extended_key(run::monitor& m, int code) {
  switch (code) {
    case scan::up: select_previous_macro(m); return;
    case scan::down: select_next_macro(m); return;
    case scan::left: macro_cursor_left(m); return;
    case scan::right: macro_cursor_right(m); return;
    case scan::alt_s: save_macros(m); return;
    case scan::alt_c: clear_all_macros(m); return;
    default: return;
  }
}

}  // namespace

bool terminal_keys(run::monitor& m, platform::dos_key key) {
  if (key.extended) {
    terminal_extended_key(m, key.code);
    return true;
  }
  // While a selection lasts, Enter is the one ordinary key that acts; the others are swallowed so
  // that they do not end up in the typed line.
  if (m.terminal.selecting()) {
    if (key.code == enter) finish_selection(m);
    return true;
  }
  switch (key.code) {
    case backspace: erase_terminal_typing(m); break;
    case enter: terminal_send(m); break;
    // Tab and Escape are named so that they do not fall to the default case and get typed as
    // characters.
    case tab:
    case escape: break;
    default: type_terminal_character(m, static_cast<char>(key.code)); break;
  }
  return true;
}

bool key_definitions_keys(run::monitor& m, platform::dos_key key) {
  if (key.extended) {
    definitions_extended_key(m, key.code);
    return true;
  }
  switch (key.code) {
    case backspace: macro_backspace(m); break;
    case enter: store_macro(m); break;
    case tab:
    case escape: break;
    default: type_macro_character(m, static_cast<char>(key.code)); break;
  }
  return true;
}

}  // namespace tarvok::input
