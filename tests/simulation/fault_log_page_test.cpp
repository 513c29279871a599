// The fault log page as an operator uses it, on a prepared history and on
// faults the device model reports: browsing newest first, scrolling, removing
// one or all entries, and what the history file holds afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "simulated_monitor.h"

namespace tarvok::testing {
namespace {

namespace scan = platform::scan;

constexpr int list_top_row = 7;  // list line 1
constexpr int list_lines = 15;
constexpr platform::dos_key up{true, scan::up};
constexpr platform::dos_key down{true, scan::down};
constexpr platform::dos_key f8{true, scan::f1 + 7};
constexpr platform::dos_key f9{true, scan::f1 + 8};

// Entry n of a prepared history: its fault text names it, so that a test can
// tell which entry went, whatever number the page gives it now.
std::string history_line(int n) {
  return "12/01/26\t10:" + std::to_string(10 + n % 50) + ":00\tUnit A\tprepared fault " + std::to_string(n) + "\n";
}

std::string history_of(int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) text += history_line(n);
  return text;
}

std::vector<std::string> numbers_from(int newest, int oldest) {
  std::vector<std::string> numbers;
  for (int n = newest; n >= oldest; --n) numbers.push_back(std::to_string(n));
  return numbers;
}

std::string prepared(int n) { return "prepared fault " + std::to_string(n); }

struct shown_line {
  std::string number;  // as written at column 5
  std::string fault;   // as written at column 44
  bool operator==(const shown_line&) const = default;
};

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class FaultLogPage : public ::testing::Test {
 protected:
  void start(const std::string& history, monitor_options options = {}) {
    t = std::make_unique<simulated_monitor>(options);
    if (!history.empty()) std::ofstream(t->folder() / "tarvok.flt", std::ios::binary) << history;
    ASSERT_FALSE(t->start().has_value()) << t->errors();
  }
  void open_page() {
    t->press_function_key(5, 0.5);
    t->run_for(1.5);
    ASSERT_EQ(t->program().pos.current_screen, screens::page_id::fault_log);
  }
  void press(platform::dos_key key, int times = 1) {
    for (int i = 0; i < times; ++i) t->press(key);
    t->run_for(0.1);
  }
  shown_line line(int n) const {
    const int row = list_top_row + n - 1;
    return {trimmed(t->text_at(row, 5, 8)), trimmed(t->text_at(row, 44, 33))};
  }
  std::vector<std::string> shown_numbers() const {
    std::vector<std::string> numbers;
    for (int n = 1; n <= list_lines; ++n) {
      if (const std::string number = line(n).number; !number.empty()) numbers.push_back(number);
    }
    return numbers;
  }
  // The list lines written in field_colour; the text cursor must stand on the
  // one selection.
  std::vector<int> highlighted_lines() const {
    std::vector<int> lines;
    const int field = t->program().colours.field_colour;
    for (int n = 1; n <= list_lines; ++n) {
      const int row = list_top_row + n - 1;
      if (t->colour_at(row, 5) == field && t->colour_at(row, 44) == field && !line(n).number.empty()) {
        lines.push_back(n);
      }
    }
    return lines;
  }
  void expect_selection(int on_line, const std::string& number, const std::string& fault) const {
    EXPECT_EQ(highlighted_lines(), std::vector<int>{on_line});
    EXPECT_EQ(line(on_line), (shown_line{number, fault}));
    EXPECT_EQ(t->screen().cursor_absolute(), (platform::TextPosition{list_top_row + on_line - 1, 5}));
  }
  std::string count_line() const { return trimmed(t->text_at(3, 22, 50)); }
  // F5 on a history of `count` entries: the newest fifteen, the newest selected.
  void expect_opened_at_newest(int count) const {
    EXPECT_EQ(count_line(), "Total number of stored faults = " + std::to_string(count));
    EXPECT_EQ(shown_numbers(), numbers_from(count, std::max(count - 14, 1)));
    expect_selection(1, std::to_string(count), prepared(count));
  }
  std::vector<std::string> remaining_faults() const {
    std::vector<std::string> texts;
    for (const auto& entry : t->program().history.faults) texts.push_back(entry.fault);
    return texts;
  }
  std::string screen_text() const {
    std::string text;
    for (int row = 1; row <= 27; ++row) text += t->text_at(row, 1, 80) + "\n";
    return text;
  }

  std::unique_ptr<simulated_monitor> t;
};

TEST_F(FaultLogPage, LayoutOfFrameHeadingsAndLines) {
  start(history_of(3));
  open_page();
  struct text_case {
    int row;
    int col;
    std::string text;
  };
  const std::vector<text_case> expected{
      {1, 18, "REDUNDANT CONFIGURATION - CURRENT FAULT LOG"},
      {3, 22, "Total number of stored faults = 3"},
      {5, 3, "Fault #"},
      {5, 15, "Date"},
      {5, 25, "Time"},
      {5, 33, "Equipment"},
      {5, 55, "Fault"},
      {7, 5, "3       12/01/26  10:13:00   Unit A    prepared fault 3"},
      {9, 5, "1       12/01/26  10:11:00   Unit A    prepared fault 1"},
      {23, 4, "<F8> - clear SELECTED fault data.      Up Arrow - select next entry."},
      {24, 4, "<F9> - clear ALL stored fault data.    Dn Arrow - select previous entry."},
      {26, 1, "<F1> - Status scrn, <F2> - Pre-Selects, <F3> - Comm. scrn, <F4> - Terminal Mode"},
      {27, 12, "<F5> - Fault Log, <F6> - Clear faults, <F7> - Exit program"},
  };
  for (const text_case& c : expected) {
    SCOPED_TRACE("(" + std::to_string(c.row) + ", " + std::to_string(c.col) + ")");
    EXPECT_EQ(t->text_at(c.row, c.col, static_cast<int>(c.text.size())), c.text);
  }
  const auto& colours = t->program().colours;
  EXPECT_EQ(t->colour_at(3, 22), colours.fault_colour);
  EXPECT_EQ(t->colour_at(5, 3), colours.text_colour);
  EXPECT_EQ(t->colour_at(8, 5), colours.text_colour);
  expect_selection(1, "3", prepared(3));
  // The column separators stand between the columns, over the headings and the list.
  for (const int row : {5, 10, 21}) {
    for (const int col : {11, 22, 32, 42}) EXPECT_TRUE(t->screen().cell_has_pixels(row, col)) << row << ", " << col;
  }
  EXPECT_FALSE(t->screen().cell_has_pixels(10, 30));
  // Nothing of the status page is left.
  EXPECT_EQ(t->text_at(2, 1, 80), std::string(80, ' '));
}

TEST_F(FaultLogPage, SingleConfigurationTitle) {
  start("", single_system());
  open_page();
  EXPECT_EQ(t->text_at(1, 16, 49), "SINGLE MVX-7700 CONFIGURATION - CURRENT FAULT LOG");
}

TEST_F(FaultLogPage, EmptyHistoryShowsNoFaultsAndIgnoresTheKeys) {
  start("");
  open_page();
  EXPECT_EQ(count_line(), "Total number of stored faults = 0");
  EXPECT_EQ(t->text_at(7, 44, 9), "No Faults");
  EXPECT_EQ(t->colour_at(7, 44), t->program().colours.text_colour);
  const std::string before = screen_text();
  for (const platform::dos_key key : {up, down, f8}) {
    press(key);
    EXPECT_EQ(screen_text(), before);
  }
  EXPECT_TRUE(t->program().history.faults.empty());
}

TEST_F(FaultLogPage, TwentyFaultsBrowseAndScrollBothWays) {
  start(history_of(20));
  open_page();
  expect_opened_at_newest(20);

  press(down, 14);
  EXPECT_EQ(shown_numbers(), numbers_from(20, 6));
  expect_selection(15, "6", prepared(6));

  press(down);  // scrolls: a new oldest line enters at the bottom
  EXPECT_EQ(shown_numbers(), numbers_from(19, 5));
  expect_selection(15, "5", prepared(5));
  // The line that scrolled in has its separators again, and line 14 is unmarked.
  EXPECT_TRUE(t->screen().cell_has_pixels(21, 11));
  EXPECT_TRUE(t->screen().cell_has_pixels(21, 42));
  EXPECT_EQ(line(14), (shown_line{"6", prepared(6)}));

  press(up, 14);
  EXPECT_EQ(shown_numbers(), numbers_from(19, 5));
  expect_selection(1, "19", prepared(19));

  press(up);  // scrolls back: the newest enters at the top
  EXPECT_EQ(shown_numbers(), numbers_from(20, 6));
  expect_selection(1, "20", prepared(20));
  EXPECT_TRUE(t->screen().cell_has_pixels(7, 22));
  EXPECT_TRUE(t->screen().cell_has_pixels(7, 32));
}

TEST_F(FaultLogPage, UpOnTheNewestAndDownOnTheOldestDoNothing) {
  struct end_case {
    const char* name;
    int faults;
    int downs_first;
    platform::dos_key key;
  };
  const std::vector<end_case> cases{
      {"up on the newest", 20, 0, up},
      {"down on fault 1, scrolled", 20, 19, down},
      {"down on fault 1, all shown", 3, 2, down},
      {"up and down on the only fault", 1, 0, down},
  };
  for (const end_case& c : cases) {
    SCOPED_TRACE(c.name);
    start(history_of(c.faults));
    open_page();
    press(down, c.downs_first);
    const std::string before = screen_text();
    const platform::TextPosition cursor = t->screen().cursor_absolute();
    press(c.key, 3);
    EXPECT_EQ(screen_text(), before);
    EXPECT_EQ(t->screen().cursor_absolute(), cursor);
    EXPECT_EQ(highlighted_lines().size(), 1U);
  }
}

TEST_F(FaultLogPage, ClearSelectedFault) {
  struct removal_case {
    const char* name;
    int faults;
    int downs;     // before F8
    int removals;  // F8 presses
    int removed_first;  // the entry the first F8 takes
    int line;           // where the selection is afterwards
    std::string number;
    int selected;  // the prepared entry selected afterwards
    std::vector<std::string> shown;
  };
  const std::vector<removal_case> cases{
      {"fault k on line 1", 20, 0, 1, 20, 1, "19", 19, numbers_from(19, 5)},
      {"fault k below", 20, 3, 1, 17, 4, "16", 16, numbers_from(19, 5)},
      {"fault 1 with all shown", 3, 2, 1, 1, 2, "1", 2, numbers_from(2, 1)},
      {"fault 1 on line 15", 20, 19, 1, 1, 14, "1", 2, numbers_from(14, 1)},
      // Fault 1 alone on line 1 with newer ones above the window: the new
      // oldest stays on line 1.
      {"fault 1 on line 1, newer above", 20, 19, 15, 1, 1, "1", 16, numbers_from(1, 1)},
  };
  for (const removal_case& c : cases) {
    SCOPED_TRACE(c.name);
    start(history_of(c.faults));
    open_page();
    press(down, c.downs);
    press(f8);
    std::vector<std::string> expected_left;
    for (int n = 1; n <= c.faults; ++n) {
      if (n != c.removed_first) expected_left.push_back(prepared(n));
    }
    EXPECT_EQ(remaining_faults(), expected_left);
    press(f8, c.removals - 1);
    EXPECT_EQ(t->program().history.faults.count(), static_cast<std::size_t>(c.faults - c.removals));
    EXPECT_EQ(count_line(), "Total number of stored faults = " + std::to_string(c.faults - c.removals));
    EXPECT_EQ(shown_numbers(), c.shown);
    expect_selection(c.line, c.number, prepared(c.selected));
  }
}

// Removing fault 1 while it stands alone on line 1 (the newer ones above the
// window) keeps the numbering whole: Up then scrolls the next newer one in.
TEST_F(FaultLogPage, AfterTheOldestAloneOnLineOneUpScrollsInTheNewer) {
  start(history_of(20));
  open_page();
  press(down, 19);
  press(f8, 15);
  expect_selection(1, "1", prepared(16));
  press(up);
  EXPECT_EQ(shown_numbers(), numbers_from(2, 1));
  expect_selection(1, "2", prepared(17));
  press(down);
  expect_selection(2, "1", prepared(16));
}

TEST_F(FaultLogPage, ClearingTheLastFaultShowsNoFaults) {
  start(history_of(1));
  open_page();
  press(f8);
  EXPECT_EQ(count_line(), "Total number of stored faults = 0");
  EXPECT_EQ(t->text_at(7, 44, 9), "No Faults");
  EXPECT_TRUE(highlighted_lines().empty());
  press(f8);
  press(up);
  press(down);
  EXPECT_EQ(t->text_at(7, 44, 9), "No Faults");
}

TEST_F(FaultLogPage, ClearAllThenNewFaultsCountFromOne) {
  start(history_of(20));
  open_page();
  press(down, 16);
  press(f9);
  EXPECT_EQ(count_line(), "Total number of stored faults = 0");
  EXPECT_EQ(t->text_at(7, 44, 9), "No Faults");
  EXPECT_TRUE(shown_numbers().empty());

  t->press_function_key(1);
  t->control("fault A HPA on");
  t->run_for(25);
  EXPECT_EQ(t->read_file("tarvok.flt").find("prepared"), std::string::npos);
  open_page();
  EXPECT_EQ(shown_numbers(), std::vector<std::string>{"1"});
  expect_selection(1, "1", "HPA:  High Power Amplifier fault");
  EXPECT_EQ(t->stop(), 0);
  EXPECT_EQ(t->read_file("tarvok.flt").find("prepared"), std::string::npos);
}

TEST_F(FaultLogPage, ClearAllAndExitLeavesAnEmptyFile) {
  start(history_of(5));
  open_page();
  press(f9);
  EXPECT_EQ(t->stop(), 0);
  EXPECT_TRUE(std::filesystem::exists(t->folder() / "tarvok.flt"));
  EXPECT_EQ(t->read_file("tarvok.flt"), "");
}

TEST_F(FaultLogPage, FaultLoggedAfterAnOldSelectionLandsAfterTheNewest) {
  start(history_of(5));
  open_page();
  press(down, 3);
  expect_selection(4, "2", prepared(2));
  t->press_function_key(1);
  t->control("fault B LNA on");
  t->run_for(25);
  const std::string file = t->read_file("tarvok.flt");
  ASSERT_TRUE(file.starts_with(history_of(5))) << file;
  EXPECT_TRUE(file.ends_with("\tUnit B\tLNA:  Low Noise Amplifier fault\n")) << file;
  open_page();
  expect_selection(1, "6", "LNA:  Low Noise Amplifier fault");
  EXPECT_EQ(line(5), (shown_line{"2", prepared(2)}));
}

TEST_F(FaultLogPage, FileAfterShutdownMatchesTheListOnScreen) {
  start(history_of(12));
  open_page();
  press(f8);           // the newest
  press(down, 4);
  press(f8);           // one in the middle
  press(down, 20);
  press(f8);           // the oldest
  std::vector<std::string> on_screen;  // newest first, as shown
  for (int n = 1; n <= list_lines; ++n) {
    const int row = list_top_row + n - 1;
    if (line(n).number.empty()) continue;
    on_screen.push_back(t->text_at(row, 13, 8) + "\t" + t->text_at(row, 23, 8) + "\t" + trimmed(t->text_at(row, 34, 7)) +
                        "\t" + line(n).fault + "\n");
  }
  ASSERT_EQ(on_screen.size(), 9U);
  const std::string untouched = t->read_file("tarvok.flt");
  EXPECT_EQ(untouched, history_of(12));  // removals wait for the next save
  EXPECT_EQ(t->stop(), 0);
  std::string expected;
  for (auto it = on_screen.rbegin(); it != on_screen.rend(); ++it) expected += *it;
  EXPECT_EQ(t->read_file("tarvok.flt"), expected);
}

// The page does not use the line: behind it the status page's rotation goes
// on, fault sweep included, and nothing of the status page is drawn over it.
TEST_F(FaultLogPage, TheStatusRotationGoesOnBehindItAndDrawsNothing) {
  start(history_of(2));
  t->run_for(12.5);
  t->press_function_key(6);  // a fault sweep is due as the page is left for the fault log
  t->press_function_key(5, 0.05);
  for (int i = 0; i < 100 && t->program().pos.current_screen != screens::page_id::fault_log; ++i) t->run_for(0.005);
  ASSERT_EQ(t->program().pos.current_screen, screens::page_id::fault_log);
  const platform::Time shown_at = t->now();
  t->run_for(0.5);
  std::vector<std::string> page_rows;
  for (int row = 1; row <= 27; ++row) page_rows.push_back(t->text_at(row, 1, 80));
  t->control("silence B");
  t->run_for(40);
  std::vector<std::string> frames;
  for (const wire_frame& f : t->frames_since(shown_at)) frames.push_back(f.text);
  EXPECT_NE(std::find(frames.begin(), frames.end(), "<10/PACFS_\r"), frames.end());
  EXPECT_NE(std::find(frames.begin(), frames.end(), "<11/PACOS_\r"), frames.end());
  EXPECT_FALSE(t->program().polls.clear_faults_request) << "the sweep ran";
  EXPECT_TRUE(t->program().devices.units[state::unit_b].no_comm) << "the silent unit is marked";
  for (int row = 1; row <= 27; ++row) {
    EXPECT_EQ(t->text_at(row, 1, 80), page_rows[static_cast<std::size_t>(row - 1)]) << "row " << row << " as it was";
  }
  expect_selection(1, "2", prepared(2));

  // Back on the status page the page is whole, with what was read meanwhile.
  t->press_function_key(1);
  t->run_for(1);
  EXPECT_EQ(t->text_at(1, 20, 39), "REDUNDANT CONFIGURATION - STATUS SCREEN");
  EXPECT_EQ(t->text_at(7, 34, 9), "14250.000");
  EXPECT_EQ(t->text_at(2, 63, 17), "No Communication ");
  EXPECT_EQ(t->screen().cursor_absolute(), (platform::TextPosition{7, 10}));
}

// A fault the installation reports while the log is read is recorded once and
// comes into the list at once; the selection stays on its entry.
TEST_F(FaultLogPage, AFaultReportedWhileShownIsRecordedOnceAndListed) {
  start(history_of(3));
  t->run_for(12.5);
  open_page();
  press(down);  // the selection on entry 2
  expect_selection(2, "2", prepared(2));
  t->control("fault A HPA on");
  t->run_for(25);  // two cycles: the lasting fault is not recorded again
  EXPECT_EQ(t->program().history.faults.count(), 4u);
  EXPECT_EQ(count_line(), "Total number of stored faults = 4");
  EXPECT_EQ(line(1), (shown_line{"4", "HPA:  High Power Amplifier fault"}));
  expect_selection(3, "2", prepared(2));
  const std::string file = t->read_file("tarvok.flt");
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 4);
  EXPECT_NE(file.find("\tUnit A\tHPA:  High Power Amplifier fault\n"), std::string::npos);
}

// More entries than a 16-bit count holds: numbers are shown in full, and
// the entry removed is the one highlighted.
TEST_F(FaultLogPage, HistoryLongerThanSixteenBitCounts) {
  start(history_of(65537));
  open_page();
  expect_opened_at_newest(65537);
  press(up);
  expect_selection(1, "65537", prepared(65537));
  press(down);
  expect_selection(2, "65536", prepared(65536));
  press(f8);
  expect_selection(2, "65535", prepared(65535));
  EXPECT_EQ(count_line(), "Total number of stored faults = 65536");
  const auto& faults = t->program().history.faults;
  EXPECT_EQ(std::prev(faults.end(), 2)->fault, prepared(65535));
  EXPECT_EQ(std::prev(faults.end())->fault, prepared(65537));
}

}  // namespace
}  // namespace tarvok::testing
