/*
 * Checks the single line on which several sources show messages over the bottom edge of a page's
 * frame. set_message records or clears a source's text and shows the one that goes first;
 * page_drawn tells the line that a page was drawn and which function restores its frame. The
 * messages live in message_line_state, not on the screen, so they survive a redraw or a page
 * without the line. Most tests set messages in steps and then compare the row's text and frame
 * pixels.
 */
#include "screens/message_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screen_checks.h"
#include "screens/fault_log_screen.h"
#include "screens/status_screen.h"

namespace tarvok::screens {
namespace {

using enum message_source;

const std::string search_text = "Searching: address 37 of 255 at 2400 baud, 12 % - no polling - any key stops";
const std::string port_text = "port /dev/ttyUSB0 lost - retrying";
const std::string history_text = "Fault history not saved (kept in memory): No space left on device";
const std::string metrics_text = "Metrics file not written: No such file or directory";
const std::string notice_text = "read-only: values are not programmed";
const std::string paused_text = "Polling paused while you edit: Enter programs the value, Esc restores it";

struct step {
  message_source source;
  std::string text;  // empty: the source clears its message
};

struct line_case {
  const char* name;
  std::vector<step> steps;
  std::string seen;  // empty: the line blank with the frame under it
  // Column where the text starts; the cases that show a lost port use port_message_col instead.
  int col = message_col;
};

// The status page as the program draws it, with the message line on it.
struct device_page {
  state::device_state devices = state::make_device_state();
  platform::Screen screen;
  message_line_state line;

  // Drawn at once, so that page_drawn has run and the line knows its frame before a test sets a
  // message.
  device_page() { draw(); }
  void draw() {
    screen.clear_screen();
    screen.set_text_colour(test_colours.text_colour);
    show_status_screen(screen, test_colours, title_of(page_id::status, true), true, devices);
    // Comes after the page is drawn, because it puts the standing message over the finished frame.
    // `line` is not reset, which is how messages return after clear_screen.
    page_drawn(screen, test_colours, line, redraw_box_lines);
  }
  void apply(const std::vector<step>& steps) {
    // Messages go in one at a time and each may change the screen, so remains of an earlier step
    // would show in the final comparison.
    for (const step& s : steps) set_message(screen, test_colours, line, s.source, s.text);
  }
  // One flag per column of the line. Text wipes the pixels of its cells, so a row equal to that of
  // a page without messages means the frame was really restored.
  std::vector<bool> frame_under_line() const {
    std::vector<bool> pixels;
    for (int col = message_col; col < message_col + message_width; ++col) pixels.push_back(screen.cell_has_pixels(message_row, col));
    return pixels;
  }
};

// The full expected row, blank except for the text, so leftovers of another message fail the
// comparison. A text running past the line's end makes the row longer than message_width and fails
// as well. `col` must not be less than message_col.
std::string line_with(const std::string& text, int col) {
  std::string row(message_width, ' ');
  if (!text.empty()) row.replace(static_cast<std::size_t>(col - message_col), text.size(), text);
  return row;
}

// `bare_frame` is looked at only when the case expects an empty line; with a message expected, an
// empty vector will do.
void expect_line(const device_page& page, const line_case& c, const std::vector<bool>& bare_frame) {
  EXPECT_EQ(page.screen.text_at(message_row, message_col, message_width), line_with(c.seen, c.col)) << c.name;
  if (c.seen.empty()) {
    EXPECT_EQ(page.frame_under_line(), bare_frame) << c.name << ": the frame lines are back";
  } else {
    EXPECT_EQ(page.screen.cell(message_row, c.col).colour, test_colours.fault_colour) << c.name;
    // Looks at the second cell after the text. The 76 characters of search_text start in column 2,
    // which puts this check in column 79, the last of the line.
    EXPECT_TRUE(page.screen.cell_has_pixels(message_row, c.col + static_cast<int>(c.seen.size()) + 1))
        << c.name << ": the frame shows beside the message";
  }
}

// Together the cases fix the order: operator notice, search, lost port, polling paused, fault
// history, metrics. The order of arrival does not matter. The table copies the strings above when
// it is initialised, so they must stay defined before it.
const std::vector<line_case> cases = {
    {"a lost port goes before the history", {{fault_history, history_text}, {port, port_text}}, port_text, port_message_col},
    {"the history does not cover a lost port", {{port, port_text}, {fault_history, history_text}}, port_text, port_message_col},
    {"the port back reveals the history", {{port, port_text}, {fault_history, history_text}, {port, ""}}, history_text},
    {"a search goes before everything",
     {{metrics, metrics_text}, {fault_history, history_text}, {port, port_text}, {search_progress, search_text}}, search_text},
    {"the search over reveals the port",
     {{metrics, metrics_text}, {port, port_text}, {search_progress, search_text}, {search_progress, ""}}, port_text, port_message_col},
    {"the history goes before the metrics", {{metrics, metrics_text}, {fault_history, history_text}}, history_text},
    {"the history saved reveals the metrics", {{fault_history, history_text}, {metrics, metrics_text}, {fault_history, ""}},
     metrics_text},
    {"a shorter message leaves nothing of a longer one", {{search_progress, search_text}, {search_progress, ""}, {metrics, metrics_text}},
     metrics_text},
    {"clearing another source's absent message changes nothing", {{metrics, metrics_text}, {port, ""}}, metrics_text},
    {"an operator's notice goes before a search", {{search_progress, search_text}, {operator_notice, notice_text}}, notice_text},
    {"polling paused goes after a lost port", {{polling_paused, paused_text}, {port, port_text}}, port_text, port_message_col},
    {"polling paused goes before the history", {{fault_history, history_text}, {polling_paused, paused_text}}, paused_text},
    {"nothing left when all clear",
     {{search_progress, search_text}, {port, port_text}, {fault_history, history_text}, {metrics, metrics_text}, {metrics, ""},
      {fault_history, ""}, {search_progress, ""}, {port, ""}},
     ""},
};

TEST(MessageLine, ShowsTheFirstStandingMessageByPriority) {
  const std::vector<bool> bare_frame = device_page().frame_under_line();
  for (const line_case& c : cases) {
    device_page page;
    page.apply(c.steps);
    expect_line(page, c, bare_frame);
  }
}

TEST(MessageLine, EveryCaseStandsAgainOnAPageDrawnAnew) {
  const std::vector<bool> bare_frame = device_page().frame_under_line();
  for (const line_case& c : cases) {
    device_page page;
    page.apply(c.steps);
    // Drawing the page clears the screen, so whatever the line shows now must come from the kept
    // messages.
    page.draw();
    expect_line(page, c, bare_frame);
  }
}

TEST(MessageLine, WithoutAPageTheLineIsLeftAloneAndTheMessagesStand) {
  device_page page;
  page.apply({{fault_history, history_text}});
  page.screen.clear_screen();
  page.screen.set_colour(test_colours.box_colour);
  // The bottom edge at y = 392 runs through row 25 (y 384 to 399), where any text written would
  // wipe it and move the cell's stamp.
  page.screen.rectangle(false, 0, 380, platform::pixel_width - 1, 392);  // something else on row 25
  // A null frame function means that this page has no message line: later messages are kept but
  // not drawn.
  page_drawn(page.screen, test_colours, page.line, nullptr);
  const std::uint64_t before = page.screen.cell_stamp(message_row, 10);
  page.apply({{port, port_text}, {port, ""}, {metrics, metrics_text}});
  EXPECT_EQ(page.screen.text_at(message_row, message_col, message_width), std::string(message_width, ' '));
  EXPECT_EQ(page.screen.cell_stamp(message_row, 10), before);

  page.draw();
  // The port was set and cleared while no line was shown, and the metrics came later; the history
  // still goes first on return.
  expect_line(page, {"back on the device page", {}, history_text}, {});
}

// Every page has the line over its own frame, and gets that frame back under it.
TEST(MessageLine, APageOfItsOwnGetsItsFrameBackUnderAClearedMessage) {
  platform::Screen screen;
  message_line_state line;
  show_fault_log(screen, test_colours, {"CURRENT FAULT LOG", 30}, 0);
  page_drawn(screen, test_colours, line, draw_fault_log_frame);
  std::vector<bool> bare;
  for (int col = message_col; col < message_col + message_width; ++col) bare.push_back(screen.cell_has_pixels(message_row, col));
  set_message(screen, test_colours, line, fault_history, history_text);
  EXPECT_EQ(screen.text_at(message_row, message_col, static_cast<int>(history_text.size())), history_text);
  set_message(screen, test_colours, line, fault_history, "");
  std::vector<bool> after;
  for (int col = message_col; col < message_col + message_width; ++col) after.push_back(screen.cell_has_pixels(message_row, col));
  EXPECT_EQ(after, bare);
  // Guards the comparison above, which would hold for a row without any frame and prove nothing.
  EXPECT_TRUE(std::find(bare.begin(), bare.end(), true) != bare.end()) << "the page has a frame on row 25";
}

// The line covers the bottom edge of the frame from column 2 to 79: the
// corners in columns 1 and 80 stay corners whatever stands, on the device
// pages and on a page with a frame of its own.
TEST(MessageLine, TheFramesBottomCornersStayCornersUnderAnyMessage) {
  struct page_case {
    const char* name;
    void (*draw)(platform::Screen&);
    frame_drawing frame;
  };
  const std::vector<page_case> pages{
      {"status page",
       [](platform::Screen& screen) {
         state::device_state devices = state::make_device_state();
         show_status_screen(screen, test_colours, title_of(page_id::status, true), true, devices);
       },
       redraw_box_lines},
      {"fault log page", [](platform::Screen& screen) { show_fault_log(screen, test_colours, {"CURRENT FAULT LOG", 30}, 0); },
       draw_fault_log_frame},
  };
  // The last text fills all 78 columns, 2 to 79, and so comes right up to both corners.
  const std::vector<std::pair<message_source, std::string>> messages{
      {fault_history, history_text}, {port, port_text}, {search_progress, std::string(message_width, 's')}};
  for (const page_case& p : pages) {
    for (const auto& [source, text] : messages) {
      SCOPED_TRACE(std::string(p.name) + ": " + text);
      platform::Screen screen;
      message_line_state line;
      screen.set_text_colour(test_colours.text_colour);
      p.draw(screen);
      page_drawn(screen, test_colours, line, p.frame);
      const platform::glyph bare_left = platform::cell_glyph(screen, message_row, 1);
      const platform::glyph bare_right = platform::cell_glyph(screen, message_row, platform::screen_columns);
      // The corners must be there before any message, or the comparisons after it would say
      // nothing about them.
      ASSERT_EQ(bare_left.code, U'\u2514');
      ASSERT_EQ(bare_right.code, U'\u2518');
      set_message(screen, test_colours, line, source, text);
      EXPECT_EQ(platform::cell_glyph(screen, message_row, 1), bare_left);
      EXPECT_EQ(platform::cell_glyph(screen, message_row, platform::screen_columns), bare_right);
      set_message(screen, test_colours, line, source, "");
      EXPECT_EQ(platform::cell_glyph(screen, message_row, 1), bare_left);
    }
  }
}

TEST(MessageLine, AMessageStandingUnchangedIsNotWrittenAgain) {
  device_page page;
  const std::uint64_t before = page.screen.cell_stamp(message_row, 10);
  page.apply({{metrics, metrics_text}, {fault_history, ""}});
  const std::uint64_t written = page.screen.cell_stamp(message_row, 10);
  // Proves that column 10 reacts to a written message; otherwise an unchanged stamp below would be
  // no evidence.
  ASSERT_NE(written, before) << "the message was written";
  ASSERT_EQ(page.screen.text_at(message_row, message_col, static_cast<int>(metrics_text.size())), metrics_text);
  page.apply({{metrics, metrics_text}, {port, ""}, {search_progress, ""}});
  // Writing the same characters over themselves moves no stamp, so this catches a line that is
  // blanked or given its frame back before being written again.
  EXPECT_EQ(page.screen.cell_stamp(message_row, 10), written);
}

// The history and the metrics file failing together (a full disk): the operator
// sees both, in turns when they do not fit side by side; a search or a lost port
// still takes the line alone.
TEST(MessageLine, TheFilesMessagesBothShowInTurnsOrSideBySide) {
  const std::string fits_history(40, 'h');
  // 40 + 3 + 35 = 78, exactly the width; the "m" added in a later case makes 79 and forces turns.
  // The real texts, 65 and 51 characters, are far too long to share the line.
  const std::string fits_metrics(78 - 40 - 3, 'm');  // with " | " exactly the line's width
  struct turn_case {
    const char* name;
    std::vector<step> steps;
    std::vector<std::string> seen;  // at the start, then after each further three seconds
    int col = message_col;
  };
  const std::vector<turn_case> turn_cases{
      {"too long for one line: in turns", {{metrics, metrics_text}, {fault_history, history_text}},
       {history_text, metrics_text, history_text}},
      {"exactly the line's width: side by side", {{metrics, fits_metrics}, {fault_history, fits_history}},
       {fits_history + " | " + fits_metrics, fits_history + " | " + fits_metrics}},
      {"one column more: in turns", {{metrics, fits_metrics + "m"}, {fault_history, fits_history}},
       {fits_history, fits_metrics + "m"}},
      {"the metrics alone: no turns", {{metrics, metrics_text}}, {metrics_text, metrics_text}},
      {"a lost port: alone, whatever the turn", {{metrics, metrics_text}, {fault_history, history_text}, {port, port_text}},
       {port_text, port_text, port_text}, port_message_col},
  };
  for (const turn_case& c : turn_cases) {
    SCOPED_TRACE(c.name);
    device_page page;
    page.apply(c.steps);
    for (std::size_t turn = 0; turn < c.seen.size(); ++turn) {
      EXPECT_EQ(page.screen.text_at(message_row, message_col, message_width), line_with(c.seen[turn], c.col)) << turn;
      // Six half seconds make the three seconds of a turn. The line is checked before the time
      // advances, so the first entry of `seen` is what stands as soon as the messages are set.
      for (int i = 0; i < 6; ++i) message_half_second(page.screen, test_colours, page.line);
    }
  }
}

}  // namespace
}  // namespace tarvok::screens
