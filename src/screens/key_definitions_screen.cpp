/*
 * Draws the key definitions page: a framed screen with instructions on the left and the ten macros
 * on the right, plus small updates for one macro row and the "Changes Saved" note.
 * show_key_definitions builds everything and leaves the text position on the first macro, ready
 * for typing. The later updates keep the text position, so they can run while the operator is
 * typing.
 */
#include "screens/key_definitions_screen.h"

#include <array>
#include <string>

#include "screens/page_frame.h"
#include "screens/page_titles.h"

namespace tarvok::screens {
namespace {

// The index gives the row: entry 0 goes on row 4 and entry 11 on row 15. The entry of blanks keeps
// a gap before the note.
constexpr std::array<std::string_view, 12> instructions{
    "Use the Up/Down Arrows to",     "select the desired key.",      "Type in the desired string",
    "exactly as you want it to",     "be transmitted and then press", "Enter to include a carriage",
    "return. Save string with",      "<ALT>S.",                       "                            ",
    "NOTE: You must SAVE in order",  "for changes to be stored for",  "use during future sessions!",
};

constexpr std::string_view changes_saved = "Changes Saved";

}  // namespace

// A black fill inside a full one leaves a border eight pixels wide, and the black outline at its
// middle splits it into two lines. The fill covers the whole inside, so show_key_definitions calls
// this before writing any text.
void redraw_key_definitions_frame(platform::Screen& screen, const colour_set& colours) {
  constexpr int w = platform::pixel_width;
  constexpr int h = platform::pixel_height;
  screen.set_colour(colours.box_colour);
  screen.rectangle(true, 0, 33, w - 1, h - 88);
  screen.set_colour(colours.black_colour);
  screen.rectangle(true, 8, 41, w - 9, h - 96);
  screen.rectangle(false, 4, 37, w - 5, h - 92);
  screen.set_colour(colours.box_colour);
  screen.rectangle(true, 280, 41, 284, 5 * h / 8 + 30);
  screen.rectangle(true, 8, 5 * h / 8 + 30, w - 9, 5 * h / 8 + 34);
}

namespace {

void write_saved_slot(platform::Screen& screen, std::string_view text) {
  const kept_text_position keep(screen);
  write_at(screen, 16, 50, text);
}

}  // namespace

void show_key_definitions(platform::Screen& screen, const colour_set& colours, const page_title& title,
                          const setup::macro_table& table) {
  redraw_key_definitions_frame(screen, colours);
  screen.set_text_colour(colours.text_colour);
  screen.set_text_window(device_window.top, device_window.left, device_window.bottom, device_window.right);
  write_page_title(screen, title);
  write_at(screen, 2, 24, "KEY DEFINITION / MACROS SCREEN");
  // Rows and columns below count from this window, which must match the one in force when
  // draw_macro_row is called later.
  screen.set_text_window(macro_window.top, macro_window.left, macro_window.bottom, macro_window.right);
  write_at(screen, 3, 40, "Available Keys     Definition");
  for (int i = 0; i < static_cast<int>(setup::macro_count); ++i) {
    write_at(screen, first_macro_row + i, 43, "<Alt>" + std::to_string(i) + "   --");
  }
  write_at(screen, 23, 3, "<Alt>S - Save Key Definition,  <Alt>C - Clear All,  <Alt>X - Exit Screen");
  write_at(screen, 2, 8, "User Instructions");
  for (std::size_t i = 0; i < instructions.size(); ++i) write_at(screen, 4 + static_cast<int>(i), 4, instructions[i]);
  for (std::size_t i = 0; i < table.size(); ++i) write_at(screen, first_macro_row + static_cast<int>(i), macro_col, table[i]);
  screen.set_text_position(first_macro_row, macro_col);
}

void draw_macro_row(platform::Screen& screen, int row, std::string_view text) {
  const kept_text_position keep(screen);
  // Blanks all 19 cells first, since a shorter text would leave the old end standing: "ABC" over
  // "HELLO" would read "ABCLO".
  write_at(screen, row, macro_col, std::string(setup::macro_length, ' '));
  write_at(screen, row, macro_col, text);
}

void show_changes_saved(platform::Screen& screen) { write_saved_slot(screen, changes_saved); }
// The blanks are counted from the message itself, so a changed wording is still erased completely.
void erase_changes_saved(platform::Screen& screen) { write_saved_slot(screen, std::string(changes_saved.size(), ' ')); }

}  // namespace tarvok::screens
