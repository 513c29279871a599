// The line typed in terminal mode: typing with echo, Backspace, sending it
// with its carriage return, and the key macros that fill or send it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "input/terminal_context.h"
#include "setup/key_macros.h"

namespace tarvok::input {

// Typed letters are stored and shown in upper case.
char typed_key(char key);

// A key typed on the line: upper case for a letter, written at the cursor;
// ignored once 48 characters are typed.
void type_terminal_character(const terminal_context& c, char key);
// The last typed character leaves the line and the screen.
void erase_terminal_typing(const terminal_context& c);
// Replaces what was typed, on the line and on the screen, with `text`, and
// leaves the typing position at its end.
void replace_typed_line(const terminal_context& c, std::string_view text);
// Enter: the line with one more carriage return (none once it is full) is
// what goes out; the cursor moves to the next line, from where the answer is
// printed. The line stays, so Enter without typing sends it again.
std::string terminal_send(const terminal_context& c);
// Alt-N: the macro is placed on the line, and sent at once (returned) when it
// holds "^M" (cut there). A key without macro leaves the line as it is.
std::optional<std::string> send_key_macro(const terminal_context& c, const setup::macro_table& macros, int digit);

}  // namespace tarvok::input
