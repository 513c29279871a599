// What the page layout tests compare: texts with their colours at their
// places, and the letters a mark stroke underlines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/page_table.h"
#include "platform/terminal/cell_glyph.h"
#include "platform/terminal/screen.h"
#include "screens/colours.h"
#include "screens/page_frame.h"
#include "state/field_tables.h"

namespace tarvok::screens {

// Every role its own colour, so a wrong role shows.
inline constexpr colour_set test_colours{15, 14, 7, 12, 9, 11, 13, 0};

struct placed {
  int row;
  int col;
  std::string text;
  int colour;  // of every cell of the text but blanks, whose colour does not show
};

inline void expect_placed(const platform::Screen& screen, const std::vector<placed>& items) {
  for (const auto& p : items) {
    EXPECT_EQ(screen.text_at(p.row, p.col, static_cast<int>(p.text.size())), p.text)
        << "at (" << p.row << ", " << p.col << ")";
    for (int i = 0; i < static_cast<int>(p.text.size()); ++i) {
      if (p.text[static_cast<std::size_t>(i)] == ' ') continue;
      EXPECT_EQ(screen.cell(p.row, p.col + i).colour, p.colour)
          << p.text << ": colour at (" << p.row << ", " << p.col + i << ")";
    }
  }
}

struct marked_letter {
  int row;
  int col;
  char letter;
};

// The letter stands at its place with a stroke under it in the mark colour,
// and the stroke stays within the letter's cell.
inline void expect_marked(const platform::Screen& screen, const marked_letter& m) {
  const std::string where = "(" + std::to_string(m.row) + ", " + std::to_string(m.col) + ")";
  EXPECT_EQ(screen.text_at(m.row, m.col, 1), std::string(1, m.letter)) << where;
  EXPECT_TRUE(platform::cell_glyph(screen, m.row, m.col).underline) << where;
  const int y = m.row * platform::cell_height - 2;  // the stroke's line in the cell
  const int left = (m.col - 1) * platform::cell_width;
  EXPECT_EQ(screen.pixel(left + 2, y), test_colours.mark_colour) << where;
  EXPECT_EQ(screen.pixel(left - 1, y), 0) << "left of " << where;
  EXPECT_EQ(screen.pixel(left + platform::cell_width, y), 0) << "right of " << where;
}

inline void expect_not_marked(const platform::Screen& screen, int row, int col) {
  EXPECT_FALSE(platform::cell_glyph(screen, row, col).underline) << "(" << row << ", " << col << ")";
}

// The title a page's description gives it.
inline const page_title& title_of(page_id shown, bool redundant) {
  return pages::all_pages()[static_cast<std::size_t>(page_index(shown))]->title.of(redundant);
}

// A device page as its tests drive it: drawn whole, then fed new texts.
struct page_under_test {
  page_id id;
  selection (*show)(platform::Screen&, const colour_set&, const page_title&, bool redundant, state::device_state&);
  void (*redraw)(platform::Screen&, const colour_set&, state::device_state&, int unit);
  state::field_table table;
};

struct shown_page {
  page_under_test page;
  platform::Screen screen;
  state::device_state devices = state::make_device_state();
  selection first;

  shown_page(page_under_test p, bool redundant) : page(p) {
    screen.set_text_colour(test_colours.text_colour);
    first = page.show(screen, test_colours, title_of(page.id, redundant), redundant, devices);
  }

  state::field_entry& entry(int unit, int field) { return *state::field_at(devices, page.table, unit, field); }

  // Gives a field a new text as a decoder would and redraws its unit.
  void update(int unit, int field, const std::string& text) {
    entry(unit, field).value = text;
    entry(unit, field).shown = false;
    page.redraw(screen, test_colours, devices, unit);
  }
};

// The notes a single transceiver leaves in the switch unit's and unit B's boxes.
inline void expect_not_in_use_notes(const platform::Screen& screen) {
  const int heading = test_colours.heading_colour;
  expect_placed(screen, {
                            {11, 8, "  REDUNDANT   ", heading},
                            {13, 8, "CONTROLLER NOT", heading},
                            {15, 8, "   IN USE  ", heading},
                            {12, 59, "MVX-7700, UNIT B", heading},
                            {14, 59, "   NOT IN USE", heading},
                        });
}

// The page selects `expected` and leaves the cursor on it in text_colour.
inline void expect_first_selection(page_under_test page, bool redundant, selection expected,
                                   platform::TextPosition at) {
  const shown_page shown(page, redundant);
  EXPECT_EQ(shown.first.unit, expected.unit) << "redundant " << redundant;
  EXPECT_EQ(shown.first.field, expected.field) << "redundant " << redundant;
  EXPECT_EQ(shown.screen.text_position(), at) << "redundant " << redundant;
  EXPECT_EQ(shown.screen.text_colour(), test_colours.text_colour) << "redundant " << redundant;
}

struct value_case {
  int unit;
  int field;
  std::string before;  // drawn first, so that its traces would show
  std::string after;
  std::string seen;    // the cells from the value's column, blanks included
  int colour;
};

// Each case on a freshly drawn redundant page.
inline void expect_values(page_under_test page, const std::vector<value_case>& cases) {
  for (const auto& c : cases) {
    shown_page shown(page, true);
    shown.update(c.unit, c.field, c.before);
    shown.update(c.unit, c.field, c.after);
    const auto& entry = shown.entry(c.unit, c.field);
    const std::string where = "unit " + std::to_string(c.unit) + " field " + std::to_string(c.field);
    EXPECT_EQ(shown.screen.text_at(entry.row, entry.col, static_cast<int>(c.seen.size())), c.seen) << where;
    EXPECT_EQ(shown.screen.cell(entry.row, entry.col).colour, c.colour) << where;
    EXPECT_TRUE(entry.shown) << where;
  }
}

}  // namespace tarvok::screens
