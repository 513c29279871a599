/*
 * Turns the codes of one read from ncurses into DOS keys and queues them in a Keyboard. The loop
 * at the end translates the first key, pushes it if it has a meaning, drops the codes it took and
 * goes on with the rest. A leading Esc leads to a lone Esc, an Alt key or a raw terminal sequence;
 * any other code is looked up singly. The tables are constant and nothing is kept between calls,
 * so a sequence is recognised only when it lies whole in one span.
 */
#include "platform/terminal/curses_keys.h"

#include <curses.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

namespace tarvok::platform {

namespace {

struct key_entry {
  int curses_code;
  dos_key key;
};

constexpr dos_key extended(int scan_code) { return dos_key{true, scan_code}; }
constexpr dos_key ordinary(int code) { return dos_key{false, code}; }

// Keys that arrive as one code.
const std::array<key_entry, 23> single_keys{{
    {KEY_F(1), extended(scan::f1)},      {KEY_F(2), extended(scan::f1 + 1)},
    {KEY_F(3), extended(scan::f1 + 2)},  {KEY_F(4), extended(scan::f1 + 3)},
    {KEY_F(5), extended(scan::f1 + 4)},  {KEY_F(6), extended(scan::f1 + 5)},
    {KEY_F(7), extended(scan::f1 + 6)},  {KEY_F(8), extended(scan::f1 + 7)},
    {KEY_F(9), extended(scan::f1 + 8)},  {KEY_HOME, extended(scan::home)},
    {KEY_UP, extended(scan::up)},        {KEY_LEFT, extended(scan::left)},
    {KEY_RIGHT, extended(scan::right)},  {KEY_DOWN, extended(scan::down)},
    {KEY_BACKSPACE, ordinary(key::backspace_code)},  {127, ordinary(key::backspace_code)},
    {8, ordinary(key::backspace_code)},              {9, ordinary(key::tab_code)},
    {10, ordinary(key::enter_code)},                 {13, ordinary(key::enter_code)},
    {KEY_ENTER, ordinary(key::enter_code)},          {key::escape_code, ordinary(key::escape_code)},
    {' ', ordinary(key::space_code)},
}};

// Keys that arrive as Esc and a second code; letters in either case.
const std::array<key_entry, 16> alt_keys{{
    {'p', extended(scan::alt_p)},     {'s', extended(scan::alt_s)},     {'k', extended(scan::alt_k)},
    {'x', extended(scan::alt_x)},     {'c', extended(scan::alt_c)},     {'b', extended(scan::alt_b)},
    {'1', extended(scan::alt_1)},     {'2', extended(scan::alt_1 + 1)}, {'3', extended(scan::alt_1 + 2)},
    {'4', extended(scan::alt_1 + 3)}, {'5', extended(scan::alt_1 + 4)}, {'6', extended(scan::alt_1 + 5)},
    {'7', extended(scan::alt_1 + 6)}, {'8', extended(scan::alt_1 + 7)}, {'9', extended(scan::alt_1 + 8)},
    {'0', extended(scan::alt_0)},
}};

// Sequences of the common terminals, for a terminal whose description lacks
// them (TERM=vt100 on an xterm, say): without these F7 could not end the program.
struct sequence_entry {
  std::string_view sequence;  // after the Esc
  dos_key key;
};

const std::array<sequence_entry, 29> known_sequences{{
    {"OP", extended(scan::f1)},        {"OQ", extended(scan::f1 + 1)},    {"OR", extended(scan::f1 + 2)},
    {"OS", extended(scan::f1 + 3)},    {"[11~", extended(scan::f1)},      {"[12~", extended(scan::f1 + 1)},
    {"[13~", extended(scan::f1 + 2)},  {"[14~", extended(scan::f1 + 3)},  {"[15~", extended(scan::f1 + 4)},
    {"[17~", extended(scan::f1 + 5)},  {"[18~", extended(scan::f1 + 6)},  {"[19~", extended(scan::f1 + 7)},
    {"[20~", extended(scan::f1 + 8)},  {"[[A", extended(scan::f1)},       {"[[B", extended(scan::f1 + 1)},
    {"[[C", extended(scan::f1 + 2)},   {"[[D", extended(scan::f1 + 3)},   {"[[E", extended(scan::f1 + 4)},
    {"[A", extended(scan::up)},        {"[B", extended(scan::down)},      {"[C", extended(scan::right)},
    {"[D", extended(scan::left)},      {"OA", extended(scan::up)},        {"OB", extended(scan::down)},
    {"OC", extended(scan::right)},     {"OD", extended(scan::left)},      {"[H", extended(scan::home)},
    {"OH", extended(scan::home)},      {"[1~", extended(scan::home)},
}};

// Compares everything after the Esc in full, so a sequence cut short, such as "[1", matches
// nothing. The span must hold at least the Esc, or subspan(1) is out of range.
std::optional<dos_key> known_sequence(std::span<const int> sequence) {
  std::string text;
  for (const int code : sequence.subspan(1)) text.push_back(static_cast<char>(code));
  for (const sequence_entry& e : known_sequences) {
    if (e.sequence == text) return e.key;
  }
  return std::nullopt;
}

template <std::size_t N>
std::optional<dos_key> look_up(const std::array<key_entry, N>& table, int code) {
  const auto found = std::find_if(table.begin(), table.end(), [code](const key_entry& e) { return e.curses_code == code; });
  if (found == table.end()) return std::nullopt;
  return found->key;
}

std::optional<dos_key> translate_single(int code) {
  // The table goes first because it overrides the pass-through below: 10 would otherwise stay 10
  // instead of becoming Enter's 13.
  if (auto key = look_up(single_keys, code)) return key;
  // Printable characters as they are; control characters too, as the DOS
  // console gave them (but never 0, which would read as an extended key).
  if (code > 0 && code < 127) return ordinary(code);
  // A curses code missing from the table, such as KEY_F(10), ends here and gives no key.
  return std::nullopt;
}

bool ascii(int code) { return code >= 0 && code < 128; }

// An escape sequence ncurses did not know: CSI or SS3, up to its final byte
// (the Linux console's F1 to F5 are "[[" and a letter).
std::size_t unknown_sequence_length(std::span<const int> waiting) {
  // Reads waiting[1], so the caller must have seen a second code. SS3 is O and one more code,
  // three with the Esc; the minimum keeps a sequence cut short inside the span.
  if (waiting[1] == 'O') return std::min<std::size_t>(3, waiting.size());
  if (waiting.size() > 2 && waiting[2] == '[') return std::min<std::size_t>(4, waiting.size());
  // Skips the bytes 0x20 to 0x3F before the final one: for Esc [ 1 5 ~ the length grows from 2 to
  // 4, and the final byte makes it 5.
  std::size_t length = 2;
  while (length < waiting.size() && waiting[length] >= 0x20 && waiting[length] < 0x40) ++length;
  return std::min(length + 1, waiting.size());
}

key_translation translate_escape(std::span<const int> waiting) {
  const int next = waiting.size() > 1 ? waiting[1] : ERR;
  // Takes the Esc alone and leaves the code after it to be translated as a key of its own: Esc
  // followed by KEY_UP gives Esc, then Up.
  if (next == ERR || next == key::escape_code || !ascii(next) || next < ' ') return {ordinary(key::escape_code), 1};
  if (next == '[' || next == 'O') {
    const std::size_t length = unknown_sequence_length(waiting);
    // An unlisted sequence gives no key but is still consumed, or its tail would be read as typed
    // characters.
    return {known_sequence(waiting.first(length)), length};
  }
  // Only ASCII from Space up gets here, a range tolower accepts. A character without an Alt entry
  // still uses up both codes.
  return {look_up(alt_keys, std::tolower(next)), 2};
}

}  // namespace

key_translation translate_curses_key(std::span<const int> waiting) {
  if (waiting.empty()) return {std::nullopt, 0};
  if (waiting[0] == key::escape_code) return translate_escape(waiting);
  return {translate_single(waiting[0]), 1};
}

void push_curses_keys(std::span<const int> codes, Keyboard& keyboard) {
  // Ends because a non-empty span always has at least one code consumed.
  while (!codes.empty()) {
    const key_translation t = translate_curses_key(codes);
    if (t.key) keyboard.push(*t.key);
    codes = codes.subspan(t.consumed);
  }
}

}  // namespace tarvok::platform
