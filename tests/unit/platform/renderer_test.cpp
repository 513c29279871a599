/*
 * Checks how a screen of text and pixels reaches a terminal: bytes become glyphs, pixels become
 * box or block characters, palette colours become terminal colours, and curses sends the result as
 * escape sequences. The mapping tests call their functions directly, while the terminal tests run
 * a CursesDisplay on a PseudoTerminal and examine the bytes it collected. There the order matters:
 * the pseudo-terminal comes first because it sets TERM, the display lives in an inner block, and
 * output() is called after that block because it closes the streams the display was given.
 */
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/terminal/cell_glyph.h"
#include "platform/terminal/cp437.h"
#include "platform/terminal/curses_display.h"
#include "platform/terminal/headless_display.h"
#include "platform/terminal/keyboard.h"
#include "platform/terminal/screen.h"
#include "unit/platform/pseudo_terminal.h"

namespace tarvok::platform {
namespace {

// Whether `bytes` hold a select-graphic-rendition sequence: ESC [, digits and
// semicolons, m. (Not <regex>: GCC 12 warns inside it when optimising.)
bool sets_attributes(std::string_view bytes) {
  // The search goes on one byte behind each match, so a sequence of another kind does not hide a
  // later one.
  for (std::size_t at = bytes.find("\x1b["); at != std::string_view::npos; at = bytes.find("\x1b[", at + 1)) {
    std::size_t end = at + 2;
    while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';')) ++end;
    // The m must stand directly behind the digits and semicolons. ESC [ m and ESC [ 1;31 m count,
    // while ESC [ ?25h stops at the question mark and does not.
    if (end < bytes.size() && bytes[end] == 'm') return true;
  }
  return false;
}

// Encodes code points up to U+FFFF in one to three bytes, which is enough for the glyphs looked
// for here. U+2190 becomes E2 86 90: its top four bits give 2, and the two groups of six bits give
// 06 and 10 in hex.
std::string utf8(char32_t code) {
  std::string out;
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
  return out;
}

// Code points of a UTF-8 text; nothing when it is not valid UTF-8.
std::optional<std::vector<char32_t>> decode_utf8(const std::string& text) {
  std::vector<char32_t> codes;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The top bits of the lead byte tell the length. Length 0 marks a byte that cannot begin a
    // character, such as a lone continuation byte from 0x80 to 0xBF.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // A character cut off by the end of the text is refused before the loop below would read past
    // it.
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return std::nullopt;
    // The mask drops the length bits: for three bytes 0x7F >> 3 is 0x0F, so a lead of E2 leaves 2.
    // Each continuation byte then adds six bits below.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      code = (code << 6) | (next & 0x3F);
    }
    codes.push_back(code);
    i += static_cast<std::size_t>(length);
  }
  return codes;
}

// Covers C0, DEL and C1. The C1 range counts because a terminal may obey it: U+009B is the
// one-character form of ESC [.
bool control_code(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

TEST(PlatformCp437, EveryByteHasItsOwnVisibleGlyph) {
  std::set<char32_t> seen;
  for (int b = 0; b < 256; ++b) {
    const char32_t code = cp437_to_unicode(static_cast<std::uint8_t>(b));
    EXPECT_FALSE(control_code(code)) << b;
    // Byte 0 shows as a blank just as the space at 0x20 does, so it is left out of the comparison
    // for distinct glyphs.
    if (b != 0) {
      EXPECT_TRUE(seen.insert(code).second) << "byte " << b << " shares its glyph";
    }
  }
}

TEST(PlatformCp437, KnownGlyphs) {
  // The low bytes and 0x7F are controls in ASCII but pictures in code page 437, so 0x0A must give
  // a glyph and not a line feed.
  const std::vector<std::pair<int, char32_t>> cases{
      {0x00, U' '},      {0x01, U'\u263A'}, {0x07, U'\u2022'}, {0x0A, U'\u25D9'}, {0x0D, U'\u266A'},
      {0x1B, U'\u2190'}, {0x1F, U'\u25BC'}, {'A', U'A'},       {'~', U'~'},       {0x7F, U'\u2302'},
      {0x80, U'\u00C7'}, {0x9F, U'\u0192'}, {0xB3, U'\u2502'}, {0xC4, U'\u2500'}, {0xDA, U'\u250C'},
      {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}, {0xF8, U'\u00B0'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'}};
  for (const auto& [byte, code] : cases) EXPECT_EQ(cp437_to_unicode(static_cast<std::uint8_t>(byte)), code) << byte;
}

// The device pages' frame (outer rectangle and three unit boxes) with the
// pre-select dividers, a crossing, a filled area and a marked letter.
class PlatformCellGlyph : public ::testing::Test {
 protected:
  void SetUp() override {
    const int w = pixel_width;
    const int h = pixel_height;
    screen.set_colour(9);
    // Cells are 8 by 16 pixels and counted from 1. The frame's top at y 35 and the boxes' tops at
    // y 39 both lie in row 3 (y 32 to 47), so one cell can hold two parallel lines and must still
    // give a single box character.
    screen.rectangle(false, 0, 35, w - 1, h - 88);
    screen.rectangle(false, 4, 39, w / 3 - 2, h - 92);
    // With w / 3 at 213, the first box ends at x 211 in column 27 and this one begins at x 216 in
    // column 28. Their sides therefore meet the outer edges in neighbouring cells.
    screen.rectangle(false, w / 3 + 3, 39, 2 * w / 3 - 5, h - 92);
    screen.rectangle(false, 2 * w / 3, 39, w - 5, h - 92);
    // The divider at y 152 lies in row 10 and runs from x 216 to x 421, columns 28 to 53. Both
    // ends touch a side of the middle box, which is what makes the two tees expected there.
    line(w / 3 + 3, h / 3 - 8, 2 * w / 3 - 5, h / 3 - 8);
    screen.set_colour(10);
    line(300, 200, 340, 200);
    // Crosses the line before it at (322, 200), in the cell at row 13, column 41.
    line(322, 180, 322, 220);
    screen.set_colour(13);
    // Fills two whole cells, columns 60 and 61 of row 28.
    screen.rectangle(true, 472, 432, 487, 447);
    screen.set_text_colour(14);
    screen.set_text_position(7, 4);
    screen.out_text("ULS = ");
    screen.set_text_position(29, 1);
    screen.out_text("\x1b");
    screen.set_colour(14);
    // Spans x 24 to 31 at y 110, the full width of column 4 near the bottom of row 7. That cell
    // holds the U of the text, so the line must show as its underline and not replace the letter.
    line(24, 110, 31, 110);
  }
  // Moves the drawing position first, since line_to takes only the end point.
  void line(int x1, int y1, int x2, int y2) {
    screen.move_to(x1, y1);
    screen.line_to(x2, y2);
  }
  Screen screen;
};

// Rows and columns count from 1. The expected glyph gives the character, its palette colour and
// whether it is underlined.
struct glyph_case {
  std::string name;
  int row, col;
  glyph expected;
};

TEST_F(PlatformCellGlyph, PixelLinesBecomeBoxCharactersAndMarksUnderline) {
  const std::vector<glyph_case> cases{
      {"top left corner", 3, 1, {U'\u250C', 9, false}},
      {"top right corner", 3, 80, {U'\u2510', 9, false}},
      {"bottom left corner", 25, 1, {U'\u2514', 9, false}},
      {"bottom right corner", 25, 80, {U'\u2518', 9, false}},
      {"top edge", 3, 10, {U'\u2500', 9, false}},
      {"bottom edge", 25, 40, {U'\u2500', 9, false}},
      {"left edge", 10, 1, {U'\u2502', 9, false}},
      {"side of a box", 15, 27, {U'\u2502', 9, false}},
      {"box below the outer top edge", 3, 27, {U'\u252C', 9, false}},
      {"next box below the outer top edge", 3, 28, {U'\u252C', 9, false}},
      {"box above the outer bottom edge", 25, 53, {U'\u2534', 9, false}},
      {"divider leaving a box side", 10, 28, {U'\u251C', 9, false}},
      {"divider meeting a box side", 10, 53, {U'\u2524', 9, false}},
      {"divider", 10, 40, {U'\u2500', 9, false}},
      {"crossing lines", 13, 41, {U'\u253C', 10, false}},
      {"filled area", 28, 60, {U'\u2588', 13, false}},
      {"letter with a mark under it", 7, 4, {U'U', 14, true}},
      {"letter without a mark", 7, 5, {U'L', 14, false}},
      {"control byte shows its glyph", 29, 1, {U'\u2190', 14, false}},
      {"empty cell", 20, 70, {U' ', 0, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(cell_glyph(screen, c.row, c.col), c.expected) << c.name;
}

// What is not a straight line (a curve, a slant, a thick band, part of a
// filled shape) shows as the quadrants of the cell that it covers.
TEST(PlatformCellQuadrants, CurvesAndAreasShowAsTheQuadrantsTheyCover) {
  struct quadrant_case {
    std::string name;
    int x1, y1, x2, y2;  // a filled rectangle, in the cell at row 5, column 5 (x 32..39, y 64..79)
    char32_t expected;
  };
  // A quadrant is 4 by 8 pixels, 32 in all. The bands cover 4 of its 8 pixel rows, 16 pixels, and
  // must show it, while 2 pixels must not; the limit may lie anywhere between. The band from y 76
  // to 80 leaves rows 76 to 79 in this cell, and the one from 63 to 67 leaves rows 64 to 67.
  const std::vector<quadrant_case> cases{
      {"upper left", 32, 64, 35, 71, U'\u2598'},  {"upper right", 36, 64, 39, 71, U'\u259D'},
      {"lower left", 32, 72, 35, 79, U'\u2596'},  {"lower right", 36, 72, 39, 79, U'\u2597'},
      {"upper half", 32, 64, 39, 71, U'\u2580'},  {"two pixels are too few to show", 32, 64, 33, 64, U' '},
      {"band along the bottom edge, 4 of 5 pixels", 20, 76, 50, 80, U'\u2584'},
      {"its last pixel row in the cell below", 20, 63, 50, 67, U'\u2580'},
  };
  for (const auto& c : cases) {
    // A new screen for each case keeps the pixels of the last one out of the cell.
    Screen screen;
    screen.set_colour(11);
    screen.rectangle(true, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(cell_glyph(screen, 5, 5), (glyph{c.expected, 11, false})) << c.name;
  }
  // A one-pixel slant: a staircase of quadrants, never a box character.
  Screen slant;
  slant.set_colour(12);
  slant.move_to(8, 16);
  // Goes 32 pixels across and 64 down, the same proportion as a cell, so it passes through the
  // diagonal cells (2, 2) to (5, 5) that the loop reads.
  slant.line_to(40, 80);
  for (int row = 2; row <= 5; ++row) {
    const char32_t code = cell_glyph(slant, row, row).code;
    // U+2580 to U+259F are the block elements. Box characters end at U+257F, so this range shuts
    // them out as well as a blank.
    EXPECT_TRUE(code >= U'\u2580' && code <= U'\u259F') << "row " << row << " U+" << std::hex << unsigned(code);
  }
}

TEST(PlatformCursesColour, PaletteOrderAndBrightColours) {
  struct colour_case {
    int palette;
    int terminal_colours;
    curses_colour expected;
  };
  // The palette has blue in bit 0 and red in bit 2, and the terminal has them the other way round:
  // 3 (binary 011) becomes 6 (110), and 14 (1110) becomes 11 (1011). With only 8 colours the
  // bright bit cannot be part of the number and moves into the flag, so 9 gives 4 with the flag
  // set.
  const std::vector<colour_case> cases{
      {0, 256, {0, false}},  {1, 256, {4, false}},  {2, 16, {2, false}},  {3, 16, {6, false}},
      {4, 16, {1, false}},   {5, 16, {5, false}},   {6, 16, {3, false}},  {7, 16, {7, false}},
      {8, 16, {8, false}},   {9, 256, {12, false}}, {12, 16, {9, false}}, {14, 16, {11, false}},
      {15, 16, {15, false}}, {9, 8, {4, true}},     {12, 8, {1, true}},   {14, 8, {3, true}},
      {7, 8, {7, false}}};
  for (const auto& c : cases) {
    EXPECT_EQ(curses_colour_for(c.palette, c.terminal_colours), c.expected) << c.palette << " on " << c.terminal_colours;
  }
}

TEST(PlatformHeadlessDisplay, SetsOnlyTheModesItWasGiven) {
  HeadlessDisplay colour;
  EXPECT_TRUE(colour.set_video_mode(video_mode_colour));
  EXPECT_EQ(colour.get_video_config().pixel_width, 640);
  EXPECT_EQ(colour.get_video_config().pixel_height, 480);
  EXPECT_EQ(colour.get_video_config().mode, 18);

  // Given an empty set of modes, this display refuses both.
  HeadlessDisplay none{{}};
  EXPECT_FALSE(none.set_video_mode(video_mode_colour));
  EXPECT_FALSE(none.set_video_mode(video_mode_monochrome));
  EXPECT_EQ(none.get_video_config().mode, video_mode_text);
  // Refused requests are recorded too, in the order they were made.
  EXPECT_EQ(none.mode_requests(), (std::vector<int>{18, 6}));
}

TEST(PlatformCursesDisplay, RefusesWhatIsNotATerminal) {
  int fds[2];
  // A pipe gives two valid streams that are not terminals, so it is the missing terminal that is
  // refused and not a bad descriptor.
  ASSERT_EQ(pipe(fds), 0);
  FILE* in = fdopen(fds[0], "r");
  FILE* out = fdopen(fds[1], "w");
  {
    CursesDisplay display(in, out);
    EXPECT_FALSE(display.set_video_mode(video_mode_colour));
    EXPECT_FALSE(display.set_video_mode(video_mode_monochrome));
    EXPECT_EQ(display.get_video_config().adapter, adapter_none);
    EXPECT_FALSE(display.get_video_config().input_terminal);
    // rfind with position 0 can match only at the start, so this compares the beginning of the
    // message and leaves its ending open.
    EXPECT_EQ(unusable_terminal_line(display.get_video_config())
                  .rfind("tarvok needs a terminal, and its standard input and output are not one", 0),
              0u);
    EXPECT_EQ(display.input_fd(), -1);
  }
  fclose(in);
  fclose(out);
}

// One terminal and one mode asked of it. A case that is not accepted and has no refusal text is a
// usable terminal that merely lacks this mode.
struct terminal_case {
  std::string name;
  const char* term;
  int rows, columns;
  int mode;
  bool accepted;
  const char* refusal = nullptr;  // how the refused terminal is described to the operator
};

TEST(PlatformCursesDisplay, ModeNeedsAColourTerminalOfAtLeast80By27) {
  const std::vector<terminal_case> cases{
      {"colour terminal, mode 18", "xterm-256color", 30, 80, 18, true},
      {"colour terminal, mode 6", "xterm-256color", 27, 80, 6, true},
      {"terminal without colours, mode 18", "vt100", 30, 80, 18, false},
      {"terminal without colours, mode 6", "vt100", 30, 80, 6, true},
      {"too few rows", "xterm-256color", 26, 80, 18, false, "tarvok needs a terminal of at least 80 x 27 characters, "
                                                            "and this one is 80 x 26:"},
      {"too few rows, mode 6", "xterm-256color", 24, 80, 6, false, "tarvok needs a terminal of at least 80 x 27 "
                                                                   "characters, and this one is 80 x 24:"},
      {"too few columns", "xterm-256color", 30, 79, 18, false, "tarvok needs a terminal of at least 80 x 27 characters, "
                                                               "and this one is 79 x 30:"},
      {"unknown terminal", "no-such-terminal-here", 30, 80, 18, false, "tarvok cannot drive this terminal:"},
      {"a terminal that cannot move its cursor", "dumb", 30, 80, 6, false,
       "tarvok needs a terminal that can move its cursor, and TERM=dumb cannot"},
      {"a terminal that cannot move its cursor, too small as well", "dumb", 24, 80, 18, false,
       "tarvok needs a terminal that can move its cursor, and TERM=dumb cannot"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The terminal type and size have to be in place before the display is made.
    PseudoTerminal pty(c.term, c.rows, c.columns);
    ASSERT_TRUE(pty.ready());
    {
      CursesDisplay display(pty.in(), pty.out());
      // A vt100 refuses mode 18 for want of colours but can still show pages in mode 6, so the
      // answer here must be yes although the mode below is refused.
      EXPECT_EQ(display.can_show_pages(), c.accepted || c.refusal == nullptr) << "judged without taking the terminal";
      EXPECT_EQ(display.set_video_mode(c.mode), c.accepted);
      const video_config config = display.get_video_config();
      // After a refusal the display still reports text mode, not the mode asked for.
      EXPECT_EQ(config.mode, c.accepted ? c.mode : video_mode_text);
      if (c.refusal != nullptr) {
        EXPECT_EQ(unusable_terminal_line(config).rfind(c.refusal, 0), 0u) << unusable_terminal_line(config);
      }
      if (c.accepted) {
        EXPECT_EQ(config.pixel_width, 640);
        EXPECT_EQ(config.pixel_height, 480);
        EXPECT_EQ(config.colours, c.mode == 18 ? 16 : 2);
      }
      // Restoring succeeds twice in a row, and also when no mode was ever set.
      EXPECT_TRUE(display.set_video_mode(video_mode_restore));
      EXPECT_TRUE(display.set_video_mode(video_mode_restore));
    }
    // A refused mode leaves the terminal untouched.
    if (!c.accepted) {
      // output() joins the reading thread first, so an empty result means nothing was sent at all
      // and not that it has yet to arrive.
      EXPECT_EQ(pty.output(), "");
    }
  }
}

// Writes the byte values except CR and LF twice, at the current position and from row 10, in two
// colours. It returns the 254 bytes of one copy so that a caller can look for each of them.
std::string screen_of_every_byte(Screen& screen) {
  std::string content;
  for (int b = 0; b < 256; ++b) {
    if (b != '\r' && b != '\n') content.push_back(static_cast<char>(b));
  }
  screen.set_text_colour(14);
  screen.out_text(content);
  screen.set_text_position(10, 1);
  screen.set_text_colour(12);
  screen.out_text(content);
  return content;
}

TEST(PlatformCursesDisplay, DeviceBytesReachTheTerminalOnlyAsGlyphs) {
  PseudoTerminal pty("xterm-256color", 30, 80);
  ASSERT_TRUE(pty.ready());
  Screen screen;
  const std::string content = screen_of_every_byte(screen);
  {
    CursesDisplay display(pty.in(), pty.out());
    ASSERT_TRUE(display.set_video_mode(video_mode_colour));
    display.present(screen);
    display.set_video_mode(video_mode_restore);
  }
  const std::string written = pty.output();

  // These are the controls curses needs to move about and to begin its sequences. Tab is not among
  // them because PseudoTerminal has the driver expand tabs. A bell or a DEL here would be a device
  // byte that got through.
  const std::set<char> allowed_controls{'\x1b', '\r', '\n', '\b'};
  for (const char c : written) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      EXPECT_TRUE(allowed_controls.contains(c)) << "control byte " << int{byte};
    }
  }
  // C1 controls can be told only after decoding: U+009B arrives as C2 9B, and 9B is also an
  // ordinary continuation byte in other characters.
  const auto decoded = decode_utf8(written);
  ASSERT_TRUE(decoded.has_value()) << "not UTF-8";
  for (const char32_t code : *decoded) EXPECT_FALSE(code >= 0x80 && code <= 0x9F) << "C1 control " << static_cast<unsigned>(code);
  for (const char c : content) {
    const auto byte = static_cast<std::uint8_t>(c);
    // Printable ASCII is its own glyph and also occurs inside escape sequences, so finding it
    // would prove little.
    if (byte > 0x20 && byte < 0x7F) continue;
    if (byte == 0x00 || byte == 0xFF) continue;  // blanks
    EXPECT_NE(written.find(utf8(cp437_to_unicode(byte))), std::string::npos) << "no glyph for byte " << int{byte};
  }
  // Bytes that a terminal would take as commands, by the glyph they must show as.
  for (const char32_t code : {U'\u263A', U'\u2022', U'\u25D8', U'\u25CB', U'\u2190', U'\u2302', U'\u00A2', U'\u2502'}) {
    // These code points are written out, so the check does not depend on cp437_to_unicode as the
    // loop above does. U+00A2 stands for byte 0x9B, which an eight-bit terminal could take as the
    // start of a sequence.
    EXPECT_NE(written.find(utf8(code)), std::string::npos) << "no glyph U+" << std::hex << static_cast<unsigned>(code);
  }
}

// What a display sent up to its way out (back to the terminal's own colours,
// the last line cleared, the terminal's own screen), where the page ends.
std::string until_the_way_out(const std::string& written) {
  // ESC [?1049l leaves the alternate screen, and the last colour reset before it is where the page
  // ends. If no reset is found the test fails and the whole text is returned.
  const std::size_t way_out = written.rfind("\x1b[39;49m", written.find("\x1b[?1049l"));
  EXPECT_NE(way_out, std::string::npos) << "no way out";
  return written.substr(0, way_out);
}

// Follows the background colour through what a terminal is sent, and notes
// every letter or erase that would show the terminal's own background (or any
// but black) instead of the page's black.
class background_follower {
 public:
  void feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte == 0x1b) {
        // escape() returns the last byte of the sequence, and the loop's own step then moves past
        // it.
        i = escape(bytes, i);
      } else if (byte >= 0x20 && byte != 0x7F) {
        // Each byte of a UTF-8 glyph is checked by itself, so one glyph on a wrong background can
        // be noted up to three times.
        check(i, "text");
      }
    }
  }
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  std::size_t escape(const std::string& bytes, std::size_t at) {
    if (at + 1 >= bytes.size()) return at;
    const char kind = bytes[at + 1];
    // ESC ( B is three bytes long. Its last letter must be skipped or it would be taken for text.
    if (kind == '(' || kind == ')') return at + 2;  // a character set
    if (kind != '[') return at + 1;
    std::size_t end = at + 2;
    while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E)) ++end;
    // A sequence that the text cuts short ends the scan without being acted on.
    if (end >= bytes.size()) return end;
    const std::string params = bytes.substr(at + 2, end - at - 2);
    const char final = bytes[end];
    if (final == 'm') sgr(params);
    // Erasing, inserting, deleting and scrolling fill the freed cells with the current background,
    // so they need black as much as letters do. A question mark makes the sequence a private one
    // with another meaning.
    if (std::string("JKX@LMPST").find(final) != std::string::npos && params.find('?') == std::string::npos) {
      check(at, std::string("erase ") + final);
    }
    return end;
  }
  void sgr(const std::string& params) {
    std::vector<int> codes;
    std::size_t from = 0;
    for (;;) {
      const std::size_t semicolon = params.find(';', from);
      const std::string code = params.substr(from, semicolon - from);
      // An empty parameter counts as 0, so ESC [ m is a full reset.
      codes.push_back(code.empty() ? 0 : std::atoi(code.c_str()));
      if (semicolon == std::string::npos) break;
      from = semicolon + 1;
    }
    for (std::size_t k = 0; k < codes.size(); ++k) {
      const int c = codes[k];
      // A reset (0) and the default background (49) both bring back the terminal's own colour,
      // which may be light, so they count as not black.
      if (c == 0 || c == 49 || (c >= 41 && c <= 47) || (c >= 100 && c <= 107)) black_ = false;
      if (c == 40) black_ = true;
      if (c == 7) faults_.push_back("reverse video");
      if (c == 48 && k + 2 < codes.size() && codes[k + 1] == 5) {
        black_ = codes[k + 2] == 0;
        // Skips the 5 and the colour number. In 48;5;0 the final 0 means black, and read as a code
        // of its own it would count as a reset.
        k += 2;
      }
    }
  }
  void check(std::size_t at, const std::string& what) {
    if (!black_) faults_.push_back(what + " at byte " + std::to_string(at));
  }

  bool black_ = false;  // the terminal's own background, until told otherwise
  std::vector<std::string> faults_;
};

// The pages are drawn on black on any terminal, a light one too: nothing
// is left to the terminal's own background, neither text nor blanks nor the
// part of the window beyond the page.
TEST(PlatformCursesDisplay, EveryCellIsDrawnOnBlackWhateverTheTerminalsOwnColours) {
  // The window is larger than the 80 by 30 page, so the margins to the right and below are tested
  // as well.
  PseudoTerminal pty("xterm-256color", 40, 100);
  ASSERT_TRUE(pty.ready());
  Screen screen;
  screen_of_every_byte(screen);
  screen.set_colour(9);
  // The left side at x 100 lies in column 13 and passes through row 24, where the nine characters
  // written from column 9 below share a cell with it.
  screen.rectangle(false, 100, 300, 400, 420);
  {
    CursesDisplay display(pty.in(), pty.out());
    ASSERT_TRUE(display.set_video_mode(video_mode_colour));
    display.present(screen);
    for (const int colour : {15, 3, 0, 14}) {  // blanks and letters over what was there
      screen.set_text_colour(colour);
      screen.set_text_position(24, 9);
      screen.out_text(colour == 15 ? "*Polling*" : "         ");
      screen.set_text_position(12, 30);
      screen.out_text("  x  ");
      display.present(screen);
    }
    display.set_video_mode(video_mode_restore);
  }
  background_follower follower;
  // The way out is cut off because there the terminal's own colours are meant to return.
  follower.feed(until_the_way_out(pty.output()));
  EXPECT_EQ(follower.faults(), std::vector<std::string>{});
}

// The polling marker moves three times a cycle: white text and blanks (in
// any colour) are drawn in the normal attribute, so a move sends no change
// of attributes, nor the reset to normal that ends an update.
TEST(PlatformCursesDisplay, APollingMarkerMoveSendsNoChangeOfAttributes) {
  PseudoTerminal pty("xterm-256color", 30, 80);
  ASSERT_TRUE(pty.ready());
  Screen screen;
  const auto write = [&screen](int col, int colour, const char* text) {
    screen.set_text_position(24, col);
    screen.set_text_colour(colour);
    screen.out_text(text);
  };
  // Coloured text elsewhere on the page makes the first update set attributes, so the second has
  // something it could wrongly set again.
  write(1, 11, "UCA = 10.5");
  write(43, 15, "*Polling*");
  const std::string split = "<present>";
  {
    CursesDisplay display(pty.in(), pty.out());
    ASSERT_TRUE(display.set_video_mode(video_mode_colour));
    display.present(screen);
    // Marks the border between the two updates in the output itself. The flush is needed, or the
    // mark could stay in the stream's buffer and arrive behind the move.
    std::fputs(split.c_str(), pty.out());
    std::fflush(pty.out());
    // The old marker is blanked in colour 0 and not in white, to show that the colour of a blank
    // costs no change of attributes.
    write(43, 0, "         ");
    write(69, 15, "*Polling*");
    display.present(screen);
    display.set_video_mode(video_mode_restore);
  }
  const std::string written = until_the_way_out(pty.output());
  const std::size_t from = written.find(split);
  ASSERT_NE(from, std::string::npos);
  const std::string move = written.substr(from + split.size());
  EXPECT_NE(move.find("*Polling*"), std::string::npos);
  EXPECT_FALSE(sets_attributes(move)) << "attributes in " << ::testing::PrintToString(move);
}

TEST(PlatformCursesDisplay, TooSmallTerminalShowsAMessageUntilItGrows) {
  PseudoTerminal pty("xterm-256color", 30, 80);
  ASSERT_TRUE(pty.ready());
  Screen screen;
  screen.set_text_position(5, 10);
  screen.out_text("MARKER");
  {
    CursesDisplay display(pty.in(), pty.out());
    ASSERT_TRUE(display.set_video_mode(video_mode_colour));
    pty.resize(24, 70);
    display.terminal_resized();  // as SIGWINCH tells the program
    display.present(screen);
    pty.resize(30, 100);
    display.terminal_resized();  // as SIGWINCH tells the program
    // The screen has not changed since the last update, so its text appears only if growing back
    // makes the display paint the whole page again.
    display.present(screen);
    display.set_video_mode(video_mode_restore);
  }
  const std::string written = pty.output();
  const std::size_t message = written.find("tarvok needs a terminal of at least 80 x 27;");
  ASSERT_NE(message, std::string::npos);
  // The message gives columns before rows, the reverse of resize(24, 70).
  EXPECT_NE(written.find("this one is 70 x 24", message), std::string::npos);
  EXPECT_NE(written.find("MARKER", message), std::string::npos) << "not repainted once large enough";
}

// The size is asked after a resize notice (SIGWINCH), not before every update.
TEST(PlatformCursesDisplay, TheSizeIsAskedOnlyAfterAResizeNotice) {
  PseudoTerminal pty("xterm-256color", 30, 80);
  ASSERT_TRUE(pty.ready());
  Screen screen;
  {
    CursesDisplay display(pty.in(), pty.out());
    ASSERT_TRUE(display.set_video_mode(video_mode_colour));
    pty.resize(24, 70);
    screen.out_text("BEFORE");
    // The window is already too small, but without a notice the display must still draw the page
    // at its old size.
    display.present(screen);
    display.terminal_resized();
    screen.out_text("AFTER");
    display.present(screen);
    display.set_video_mode(video_mode_restore);
  }
  const std::string written = pty.output();
  const std::size_t before = written.find("BEFORE");
  const std::size_t message = written.find("tarvok needs a terminal of at least 80 x 27;");
  ASSERT_NE(before, std::string::npos) << "drawn at the size it knew";
  ASSERT_NE(message, std::string::npos);
  // Had the size been asked before the first update, the message would have come ahead of the
  // text.
  EXPECT_LT(before, message);
}

TEST(PlatformCursesDisplay, KeysTypedOnTheTerminalReachTheKeyboard) {
  PseudoTerminal pty("xterm-256color", 30, 80);
  ASSERT_TRUE(pty.ready());
  Keyboard keyboard;
  std::vector<int> codes;
  {
    CursesDisplay display(pty.in(), pty.out());
    ASSERT_TRUE(display.set_video_mode(video_mode_colour));
    // Typed only after the mode is set. In its default settings the terminal would hold the keys
    // until a line end and turn the carriage return into a newline.
    pty.type("\x1bOP\x1bOA\x1bxa\r");  // F1, Up, Alt-X, a, Enter
    // F1, Up and Alt-X give two codes each, a and Enter one each: 2 + 2 + 2 + 1 + 1.
    const std::size_t expected = 8;
    while (codes.size() < expected) {
      pollfd waiting{display.input_fd(), POLLIN, 0};
      // The keys may arrive in several pieces, so each round waits up to five seconds for more; a
      // timeout makes poll return 0 and ends the test instead of hanging it.
      ASSERT_EQ(poll(&waiting, 1, 5000), 1) << "keys lost after " << codes.size() << " codes";
      display.pump_input(keyboard);
      while (keyboard.key_waiting()) codes.push_back(keyboard.read_key());
    }
    display.set_video_mode(video_mode_restore);
  }
  // A key without a character gives 0 and then its scan code, as F1 gives 0 and 59, while an
  // ordinary key gives its character alone.
  EXPECT_EQ(codes, (std::vector<int>{0, 59, 0, 72, 0, 45, 'a', 13}));
}

}  // namespace
}  // namespace tarvok::platform

