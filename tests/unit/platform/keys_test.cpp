/*
 * Checks how terminal keys reach a program that expects DOS console codes, where a plain key is
 * one code and an extended key is 0 followed by its scan code. The first test fills the queue by
 * hand to settle that form and what an empty queue gives. The table then sends curses codes
 * through the translation into a queue and reads it dry. The last test asks the translation alone
 * how many codes it used up, which tells where the next key begins.
 */
#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/curses_keys.h"
#include "platform/terminal/keyboard.h"

namespace tarvok::platform {
namespace {

// Asks key_waiting() before each read, so the -1 of an empty queue never gets into the result,
// while an extended key shows as two entries.
std::vector<int> drain(Keyboard& keyboard) {
  std::vector<int> codes;
  while (keyboard.key_waiting()) codes.push_back(keyboard.read_key());
  return codes;
}

TEST(PlatformKeyboard, ExtendedKeysReadAsZeroThenTheirScanCode) {
  Keyboard keyboard;
  EXPECT_FALSE(keyboard.key_waiting());
  EXPECT_EQ(keyboard.read_key(), -1);
  keyboard.push_char('a');
  // The seventh function key: F1 has scan code 59, so this is 59 + 6 = 65 and reads as 0, 65.
  keyboard.push_extended(scan::f1 + 6);
  keyboard.push_char(0);  // would pose as an extended key: dropped
  keyboard.push_char(13);
  EXPECT_EQ(drain(keyboard), (std::vector<int>{'a', 0, 65, 13}));
  EXPECT_EQ(keyboard.read_key(), -1);

  // An extended key reads as two codes, and clear() has to drop both: a scan code left alone would
  // pass for a plain character.
  keyboard.push_extended(scan::up);
  keyboard.clear();
  EXPECT_FALSE(keyboard.key_waiting());
}

struct key_case {
  std::string name;
  std::vector<int> curses_codes;  // as read in one go
  std::vector<int> dos_codes;     // as read_key gives them
};

TEST(PlatformCursesKeys, TranslatesTerminalKeysToTheConsoleConvention) {
  // In these rows a 27 is Esc itself when it comes alone, before another 27 or before a curses key
  // code. Before a letter or digit it means Alt, and before '[' or 'O' it opens a sequence. An
  // unknown combination is taken whole, so that its tail is not read as typed text.
  const std::vector<key_case> cases{
      {"F1", {KEY_F(1)}, {0, 59}},
      {"F9", {KEY_F(9)}, {0, 67}},
      {"F10 is not used", {KEY_F(10)}, {}},
      {"Home", {KEY_HOME}, {0, 71}},
      {"Up", {KEY_UP}, {0, 72}},
      {"Left", {KEY_LEFT}, {0, 75}},
      {"Right", {KEY_RIGHT}, {0, 77}},
      {"Down", {KEY_DOWN}, {0, 80}},
      {"Alt-P", {27, 'p'}, {0, 25}},
      {"Alt-S", {27, 'S'}, {0, 31}},
      {"Alt-K", {27, 'k'}, {0, 37}},
      {"Alt-X", {27, 'X'}, {0, 45}},
      {"Alt-C", {27, 'c'}, {0, 46}},
      {"Alt-B", {27, 'B'}, {0, 48}},
      {"Alt-1", {27, '1'}, {0, 120}},
      {"Alt-9", {27, '9'}, {0, 128}},
      {"Alt-0", {27, '0'}, {0, 129}},
      {"other Alt letters do nothing", {27, 'q', 'a'}, {'a'}},
      {"Esc alone", {27}, {27}},
      {"Esc then a cursor key", {27, KEY_UP}, {27, 0, 72}},
      {"Esc twice", {27, 27}, {27, 27}},
      {"unknown escape sequence is swallowed", {27, '[', '2', '5', '~', 'x'}, {'x'}},
      {"unknown SS3 sequence is swallowed", {27, 'O', 'Z', 'y'}, {'y'}},
      // Sequences a terminal sends that its description may lack (TERM=vt100 on an xterm).
      {"xterm F7 unknown to the terminal description", {27, '[', '1', '8', '~'}, {0, 65}},
      {"xterm F6 and F9", {27, '[', '1', '7', '~', 27, '[', '2', '0', '~'}, {0, 64, 0, 67}},
      {"SS3 F1", {27, 'O', 'P'}, {0, 59}},
      {"vt220 F1", {27, '[', '1', '1', '~'}, {0, 59}},
      {"Linux console F5", {27, '[', '[', 'E'}, {0, 63}},
      {"cursor keys as CSI and SS3", {27, '[', 'A', 27, 'O', 'D'}, {0, 72, 0, 75}},
      {"Home as CSI", {27, '[', 'H'}, {0, 71}},
      {"Backspace key", {KEY_BACKSPACE}, {8}},
      {"Backspace as DEL", {127}, {8}},
      {"Backspace as Ctrl-H", {8}, {8}},
      {"Tab", {9}, {9}},
      {"Enter as line feed", {10}, {13}},
      {"Enter as carriage return", {13}, {13}},
      {"keypad Enter", {KEY_ENTER}, {13}},
      {"Space and printable characters", {' ', 'a', 'Z', '.', '~', '5'}, {' ', 'a', 'Z', '.', '~', '5'}},
      {"control characters as the console gave them", {1, 26}, {1, 26}},
      {"a NUL key is dropped", {0}, {}},
      {"resize and mouse do nothing", {KEY_RESIZE, KEY_MOUSE}, {}},
      {"other function keys do nothing", {KEY_NPAGE, KEY_IC, KEY_END}, {}},
      {"bytes above ASCII do nothing", {0xE9, 200}, {}},
  };
  for (const auto& c : cases) {
    Keyboard keyboard;
    push_curses_keys(c.curses_codes, keyboard);
    // The whole queue is compared, so a code too many fails a row just as a missing one does.
    EXPECT_EQ(drain(keyboard), c.dos_codes) << c.name;
  }
}

TEST(PlatformCursesKeys, ASequenceCutShortTakesOnlyWhatArrived) {
  // The sequence has no final byte yet, and the count must not run past the three codes at hand.
  // For no codes it is 0, so a loop that steps by `consumed` has to test for the end itself.
  const std::vector<int> cut_sequence{27, '[', '1'};
  EXPECT_EQ(translate_curses_key(cut_sequence).consumed, 3u);
  EXPECT_EQ(translate_curses_key({}).consumed, 0u);
}

}  // namespace
}  // namespace tarvok::platform
