// Terminal mode on the device model: typed lines on the wire, answers in the
// terminal window, the baud-rate and parity panel, and the key macros.
#include <algorithm>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "simulated_monitor.h"

namespace tarvok::testing {
namespace {

namespace scan = platform::scan;

constexpr double tick = 1.0 / 18.2065;

// The terminal window starts at screen row 3, column 2; lines at its column 4.
constexpr int window_top = 3;
constexpr int line_col = 5;

class TerminalMode : public ::testing::Test {
 protected:
  void start(monitor_options options = {}) {
    prepare(options);
    begin();
  }
  // A run whose folder a test fills before it starts.
  void prepare(monitor_options options = {}) { t = std::make_unique<simulated_monitor>(options); }
  void begin() {
    ASSERT_FALSE(t->start().has_value()) << t->errors();
    t->run_for(0.5);
  }
  void open_terminal() {
    t->press_function_key(4);
    t->run_for(2.5);  // any poll that was out is answered first
    opened_at = t->now();
  }
  void alt(int scan_code) {
    t->press({true, scan_code});
    t->run_for(0.05);
  }
  void send(const std::string& line, double then = 1.0) {
    t->type(line + "\r");
    t->run_for(then);
  }
  std::vector<std::string> frames_since_open() const {
    std::vector<std::string> texts;
    for (const wire_frame& f : t->frames_since(opened_at)) texts.push_back(f.text);
    return texts;
  }
  // What a row of the terminal window shows from the line column, blanks cut off.
  std::string window_line(int window_row) const {
    std::string text = t->text_at(window_top + window_row - 1, line_col, 46);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  setup::user_setup& setup() { return t->program().config.setup; }

  std::unique_ptr<simulated_monitor> t;
  platform::Time opened_at{0};
};

TEST_F(TerminalMode, TypedQueryAndTheAnswerBelowIt) {
  start();
  open_terminal();
  EXPECT_EQ(t->text_at(1, 20, 39), "REDUNDANT CONFIGURATION - TERMINAL MODE");
  t->type("<");
  t->run_for(0.05);
  EXPECT_EQ(t->text_at(3, 5, 1), "<");
  EXPECT_EQ(t->screen().cursor_absolute(), (platform::TextPosition{3, 6}));

  t->type("11/et_\r");  // letters are sent in upper case
  t->run_for(1);
  EXPECT_EQ(frames_since_open(), std::vector<std::string>{"<11/ET_\r"});
  EXPECT_EQ(window_line(1), "<11/ET_");
  EXPECT_EQ(window_line(2), ">11/ET_MVX-7700 V2.10");
  EXPECT_EQ(window_line(3), "]");
}

// The characters of an answer that never ends stay for the next answer,
// which is printed with them: whether the next line goes out while the first
// still waits or after its time-out (73 ticks).
TEST_F(TerminalMode, AnAnswerWithoutEndIsPrintedWithTheNextOne) {
  for (const double waited : {2.0, 73 * tick + 0.5}) {
    SCOPED_TRACE(waited);
    start();
    open_terminal();
    t->control("nobracket");
    send("<11/ET_", waited);
    send("<11/PACMS_");
    EXPECT_EQ(window_line(3), ">11/ET_MVX-7700 V2.10");
    EXPECT_EQ(window_line(4), ">11/PACMS_5855");
    EXPECT_EQ(window_line(5), "]");
  }
}

// Terminal mode has the line: nothing is polled and the page says so. Behind
// the key definitions the status page's rotation goes on (its fault sweep
// too); back on the status page its cycle starts again.
TEST_F(TerminalMode, NothingIsPolledInTerminalModeTheStatusRotationGoesOnBehindTheKeyDefinitions) {
  start();
  t->run_for(5);  // the poll cycle is under way
  t->press_function_key(6);  // its fault sweep is due
  open_terminal();
  t->run_for(30);
  EXPECT_EQ(frames_since_open(), std::vector<std::string>{});
  EXPECT_EQ(t->text_at(24, 3, 42), "Polling paused: terminal mode has the line");
  EXPECT_EQ(t->colour_at(24, 3), t->program().colours.heading_colour);

  t->press({true, scan::alt_k});
  t->run_for(0.5);
  const platform::Time definitions_at = t->now();
  std::vector<std::string> page_rows;
  for (int row = 1; row <= 27; ++row) page_rows.push_back(t->text_at(row, 1, 80));
  t->run_for(30);
  std::vector<std::string> frames;
  for (const wire_frame& f : t->frames_since(definitions_at)) frames.push_back(f.text);
  EXPECT_NE(std::find(frames.begin(), frames.end(), "<10/PACFS_\r"), frames.end());
  EXPECT_NE(std::find(frames.begin(), frames.end(), "<12/PACMS_\r"), frames.end());
  EXPECT_FALSE(t->program().polls.clear_faults_request) << "the sweep ran";
  for (int row = 1; row <= 27; ++row) {
    EXPECT_EQ(t->text_at(row, 1, 80), page_rows[static_cast<std::size_t>(row - 1)]) << "row " << row << " as it was";
  }

  t->press_function_key(1);  // not on the key definitions
  t->run_for(1);
  EXPECT_EQ(t->program().pos.current_screen, screens::page_id::key_definitions);
  t->press({true, scan::alt_x});
  t->run_for(1);
  const platform::Time back_at = t->now();
  t->press_function_key(1);
  t->run_for(1);
  const std::vector<wire_frame> after = t->frames_since(back_at);
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.front().text.substr(0, 4), "<10/");  // the cycle starts again with the switch unit
}

TEST_F(TerminalMode, AnUnansweredLineLeftBehindCostsNoDeviceOnTheStatusPage) {
  start();
  t->run_for(12.5);
  open_terminal();
  t->type("<99/ET_\r");
  t->press_function_key(1, 0.1);  // back before the line's answer time is over
  for (int i = 0; i < 16; ++i) {
    t->run_for(0.5);
    EXPECT_EQ(t->text_at(2, 7, 12), "CPX-880 V1.0") << "after " << i * 0.5 << " s";
    EXPECT_EQ(t->text_at(2, 37, 14), "MVX-7700 V2.10") << "after " << i * 0.5 << " s";
    EXPECT_EQ(t->text_at(2, 63, 14), "MVX-7700 V2.10") << "after " << i * 0.5 << " s";
  }
}

TEST_F(TerminalMode, ALineSentFromTheLastRowScrollsTheWindowButNotThePanel) {
  start();
  open_terminal();
  // Unanswered lines: one window row each.
  for (int i = 1; i <= 20; ++i) send("<99/L" + std::to_string(i), 0.1);
  EXPECT_EQ(t->screen().cursor_absolute().row, window_top + 20);
  EXPECT_EQ(window_line(1), "<99/L1");
  std::vector<std::string> panel;
  for (int row = 3; row <= 23; ++row) panel.push_back(t->text_at(row, 51, 29));

  send("<99/L21", 0.1);
  EXPECT_EQ(window_line(1), "<99/L2");
  EXPECT_EQ(window_line(20), "<99/L21");
  EXPECT_EQ(window_line(21), "");
  EXPECT_EQ(t->screen().cursor_absolute(), (platform::TextPosition{window_top + 20, line_col}));
  for (int row = 3; row <= 23; ++row) EXPECT_EQ(t->text_at(row, 51, 29), panel[row - 3]) << "row " << row;
}

TEST_F(TerminalMode, AParityLineSetsTheParityWhenSentBeforeAnyAnswer) {
  start();
  open_terminal();
  const std::size_t received = t->line().received.size();
  t->type("<10/PS_OD\r");
  t->run_for(0.005);
  EXPECT_EQ(setup().user_ps, 1);
  EXPECT_EQ(t->line().received.size(), received);

  t->run_for(1);  // the switch unit's answer: the panel's mark follows
  EXPECT_EQ(window_line(2), ">10/PS_OD");
  EXPECT_EQ(t->text_at(3 + 13 - 1, 2 + 65 - 1, 1), "X");
  EXPECT_EQ(t->text_at(3 + 12 - 1, 2 + 65 - 1, 1), " ");
}

struct answer_time_case {
  int user_br;
  int ticks;
};

TEST_F(TerminalMode, AnswerTimeByRateMeasuredFromTheLineOnTheWire) {
  for (const answer_time_case c : {answer_time_case{5, 91}, answer_time_case{4, 91}, answer_time_case{0, 73},
                                   answer_time_case{6, 73}}) {
    SCOPED_TRACE("rate index " + std::to_string(c.user_br));
    monitor_options options;
    options.user_br = c.user_br;
    start(options);
    open_terminal();
    t->type("<99/ET_\r");  // nobody answers
    t->run_for(0.2);
    const platform::Time line_end = t->line().sent.back().at;
    const run::session& m = t->program();
    ASSERT_NE(m.link.response_timer, 0);
    while (m.link.response_timer != 0 && seconds_between(line_end, t->now()) < 10) t->run_for(0.002);
    const double waited = seconds_between(line_end, t->now());
    EXPECT_GT(waited, (c.ticks - 1) * tick);
    EXPECT_LT(waited, c.ticks * tick + 0.005);
  }
}

TEST_F(TerminalMode, BaudRateSelectionSendsTheRateAndThePortFollowsTheAnswer) {
  start();
  open_terminal();
  t->type("AB");  // dropped: the selection's command takes the line
  alt(scan::alt_b);
  // The cursor is on the 9600 mark; Up moves the mark to 19200.
  EXPECT_EQ(t->screen().cursor_absolute(), (platform::TextPosition{3 + 5 - 1, 2 + 68 - 1}));
  alt(scan::up);
  EXPECT_EQ(t->text_at(3 + 4 - 1, 69, 1), "X");
  EXPECT_EQ(t->text_at(3 + 5 - 1, 69, 1), " ");
  t->press_function_key(1);  // screen changes wait for the selection's end
  t->type("Z");              // and nothing is typed onto the panel
  t->run_for(0.1);
  EXPECT_EQ(t->program().pos.current_screen, screens::page_id::terminal);
  EXPECT_EQ(t->text_at(3 + 4 - 1, 69, 1), "X");

  t->type("\r");
  t->run_for(0.005);
  EXPECT_EQ(frames_since_open().back(), "<10/BR_19200\r");
  EXPECT_EQ(window_line(1), "<10/BR_19200");
  EXPECT_EQ(t->program().serial_port->baud(), 9600u);  // until the device has answered
  t->run_for(1);
  EXPECT_EQ(window_line(2), ">10/BR_19200");
  EXPECT_EQ(setup().user_br, 6);
  EXPECT_EQ(t->program().config.baud_text, "19200");
  EXPECT_EQ(t->program().serial_port->baud(), 19200u);
  EXPECT_EQ(t->text_at(3 + 4 - 1, 69, 1), "X");
  EXPECT_EQ(t->text_at(3 + 5 - 1, 69, 1), " ");

  send("<11/ET_");  // answered at the new rate; typing goes on after the last answer's "]"
  EXPECT_EQ(window_line(3), "]<11/ET_");
  EXPECT_EQ(window_line(4), ">11/ET_MVX-7700 V2.10");
  EXPECT_EQ(t->installation().pc_line().baud, 19200u);
}

TEST_F(TerminalMode, AnAnswerDuringASelectionIsPrintedInTheTerminalWindow) {
  start();
  open_terminal();
  t->type("<11/ET_\r");
  t->run_for(0.002);
  alt(scan::alt_p);
  t->run_for(1);  // the answer arrives while the parity mark is being chosen
  EXPECT_EQ(window_line(2), ">11/ET_MVX-7700 V2.10");
  EXPECT_EQ(t->screen().cursor_absolute(), (platform::TextPosition{3 + 12 - 1, 2 + 65 - 1}));
  t->press_function_key(1);  // the selection still lasts
  t->run_for(0.1);
  EXPECT_EQ(t->program().pos.current_screen, screens::page_id::terminal);
  alt(scan::down);
  t->type("\r");
  t->run_for(0.01);
  EXPECT_EQ(frames_since_open().back(), "<10/PS_OD\r");
  EXPECT_EQ(window_line(3), "]<10/PS_OD");
  EXPECT_EQ(setup().user_ps, 1);
}

TEST_F(TerminalMode, SelectionMarksWrapRoundTheirLists) {
  start();
  open_terminal();
  alt(scan::alt_b);
  alt(scan::up);
  alt(scan::up);  // from 19200 round to 300
  EXPECT_EQ(t->text_at(3 + 10 - 1, 69, 1), "X");
  t->type("\r");
  t->run_for(0.01);
  EXPECT_EQ(frames_since_open().back(), "<10/BR_300\r");

  t->run_for(1);
  alt(scan::alt_p);
  alt(scan::down);  // even to odd
  alt(scan::down);  // to none
  alt(scan::down);  // round to even
  EXPECT_EQ(t->text_at(3 + 12 - 1, 66, 1), "X");
  EXPECT_EQ(t->text_at(3 + 14 - 1, 66, 1), " ");
  t->press_function_key(7);  // F7 still acts during a selection
  t->run_for(1);
  EXPECT_EQ(t->ended(), true);
}

TEST_F(TerminalMode, EnterWithoutTypingSendsTheLineAgainWithOneMoreCarriageReturn) {
  start();
  open_terminal();
  send("<11/ET_");
  t->type("\r");
  t->run_for(1);
  const std::vector<std::string> frames = frames_since_open();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0], "<11/ET_\r");
  EXPECT_EQ(frames[1], "<11/ET_\r\r");
  EXPECT_EQ(window_line(4), ">11/ET_MVX-7700 V2.10");

  // The line never grows past its 49 characters: a full line goes out as it stands.
  for (int i = 0; i < 45; ++i) t->type("\r", 0.01 * i);
  t->run_for(2);
  EXPECT_EQ(t->program().terminal.terminal_line, "<11/ET_" + std::string(42, '\r'));
  EXPECT_EQ(frames_since_open().back(), "<11/ET_" + std::string(42, '\r'));
}

TEST_F(TerminalMode, TypingStopsAfter48CharactersAndBackspaceErases) {
  start();
  open_terminal();
  t->type(std::string(50, '1'));
  t->run_for(0.05);
  EXPECT_EQ(t->program().terminal.terminal_line, std::string(48, '1'));
  t->type("\b\b");
  t->run_for(0.05);
  EXPECT_EQ(t->program().terminal.terminal_line, std::string(46, '1'));
  // 46 characters from window column 4 fill the row to its edge.
  EXPECT_EQ(t->text_at(3, 5, 46), std::string(46, '1'));
  EXPECT_EQ(t->text_at(4, 3, 2), "  ");
}

TEST_F(TerminalMode, MacroWithCarriageReturnMarkIsSentAtOnceOneWithoutOnlyWritten) {
  prepare();
  std::ofstream(t->folder() / "tarvok.key")
      << "<Alt>0 -\t\"none\"\n<Alt>1 -\t\"<11/ET_^M\"\n<Alt>2 -\t\"<12/ET_\"\n<Alt>3 -\t\"^M<12/ET_\"\n";
  begin();
  open_terminal();

  alt(scan::alt_0);  // no macro: nothing happens
  EXPECT_EQ(t->program().terminal.terminal_line, "");
  alt(scan::alt_1);
  t->run_for(1);
  EXPECT_EQ(frames_since_open(), std::vector<std::string>{"<11/ET_\r"});
  EXPECT_EQ(window_line(1), "<11/ET_");
  EXPECT_EQ(window_line(2), ">11/ET_MVX-7700 V2.10");

  alt(scan::alt_1 + 1);  // Alt-2
  t->run_for(1);
  EXPECT_EQ(frames_since_open().size(), 1u);
  EXPECT_EQ(window_line(3), "]<12/ET_");
  t->type("\r");
  t->run_for(1);
  EXPECT_EQ(frames_since_open().back(), "<12/ET_\r");

  // The mark first: the line is cut before anything and sent as it is, empty;
  // on the wire its carriage return follows the last frame's.
  alt(scan::alt_1 + 2);  // Alt-3
  t->run_for(1);
  EXPECT_EQ(frames_since_open().back(), "<12/ET_\r\r");
  EXPECT_EQ(t->program().terminal.terminal_line, "\r");
}

TEST_F(TerminalMode, AnEscapeSequenceFromADeviceIsPrintedAsCellsNeverPassedOn) {
  start();
  open_terminal();
  send("<99/ET_", 0.1);
  t->control("garbage >\\x1b[2J\\x1b[31mRED\\x07]");
  t->run_for(0.5);
  EXPECT_EQ(window_line(2), ">\x1b[2J\x1b[31mRED\x07]");
  EXPECT_EQ(t->screen().cell(4, 6).ch, 0x1B);  // in its cell, drawn as its glyph
  EXPECT_EQ(t->screen().cell(4, 18).ch, 0x07);
  t->control("garbage \\x1b[H]");
  t->run_for(0.5);
  // Printed on from the cursor; without ">", the first byte becomes one.
  EXPECT_EQ(window_line(2), ">\x1b[2J\x1b[31mRED\x07]>[H]");
}

class KeyDefinitions : public TerminalMode {
 protected:
  void open_definitions() {
    open_terminal();
    alt(scan::alt_k);
  }
  std::string macro_row(int key) const { return t->text_at(4 + 5 + key - 1, 2 + 57 - 1, 19); }
};

TEST_F(KeyDefinitions, AFaultReportedWhileShownIsRecordedOnce) {
  start();
  t->run_for(12.5);
  open_definitions();
  t->run_for(0.5);
  const std::string row = macro_row(3);
  t->control("fault B LNA on");
  t->run_for(25);
  ASSERT_EQ(t->program().history.faults.count(), 1u);
  EXPECT_EQ(t->program().history.faults.tail()->equipment, "Unit B");
  EXPECT_EQ(t->program().history.faults.tail()->fault, "LNA:  Low Noise Amplifier fault");
  EXPECT_EQ(macro_row(3), row) << "the screen is left as it was";
  EXPECT_EQ(t->program().pos.current_screen, screens::page_id::key_definitions);
}

TEST_F(KeyDefinitions, FirstStartCreatesTheFileAndTheScreenListsEveryKey) {
  start();
  std::string expected;
  for (int key = 0; key < 10; ++key) expected += "<Alt>" + std::to_string(key) + " -\tnone\n";
  EXPECT_EQ(t->read_file("tarvok.key"), expected);
  open_definitions();
  EXPECT_EQ(t->text_at(2, 24, 30), "KEY DEFINITION / MACROS SCREEN");
  EXPECT_EQ(t->text_at(4 + 3 - 1, 2 + 40 - 1, 29), "Available Keys     Definition");
  for (int key = 0; key < 10; ++key) {
    EXPECT_EQ(t->text_at(4 + 5 + key - 1, 2 + 43 - 1, 11), "<Alt>" + std::to_string(key) + "   --");
    EXPECT_EQ(macro_row(key).substr(0, 4), "none");
  }
  EXPECT_EQ(t->screen().cursor_absolute(), (platform::TextPosition{8, 58}));
  t->press_function_key(7);  // F7 does not act here
  t->run_for(0.1);
  EXPECT_FALSE(t->ended());
}

TEST_F(KeyDefinitions, DefinedMacroIsSavedAndReadBackUnchanged) {
  monitor_options options;
  start(options);
  open_definitions();
  alt(scan::up);  // from Alt-0 round to Alt-9
  EXPECT_EQ(t->screen().cursor_absolute().row, 4 + 14 - 1);
  alt(scan::down);
  alt(scan::down);  // Alt-1
  t->type("<11/et_^m\r");
  t->run_for(0.05);
  EXPECT_EQ(macro_row(1), "<11/ET_^M          ");  // the rest of "none" is gone
  alt(scan::down);
  t->type("ABCDEFGHIJKLMNOPQRSTUV\r");  // stops after 19 characters
  t->run_for(0.05);
  alt(scan::alt_s);
  EXPECT_EQ(t->text_at(19, 51, 13), "Changes Saved");
  alt(scan::down);
  t->type("X\r");  // a stored macro erases the message
  t->run_for(0.05);
  EXPECT_EQ(t->text_at(19, 51, 13), "             ");

  const std::string saved = t->read_file("tarvok.key");
  EXPECT_EQ(saved,
            "<Alt>0 -\t\"none\"\n<Alt>1 -\t\"<11/ET_^M\"\n<Alt>2 -\t\"ABCDEFGHIJKLMNOPQRS\"\n<Alt>3 -\t\"none\"\n"
            "<Alt>4 -\t\"none\"\n<Alt>5 -\t\"none\"\n<Alt>6 -\t\"none\"\n<Alt>7 -\t\"none\"\n<Alt>8 -\t\"none\"\n"
            "<Alt>9 -\t\"none\"\n");
  alt(scan::alt_x);
  EXPECT_EQ(t->stop(), 0);
  EXPECT_EQ(t->read_file("tarvok.key"), saved);  // an unsaved edit stays out of the file

  options.folder = t->folder();
  auto first = std::move(t);
  start(options);
  EXPECT_EQ(t->program().key_macro_table[1], "<11/ET_^M");
  EXPECT_EQ(t->program().key_macro_table[2], "ABCDEFGHIJKLMNOPQRS");
  EXPECT_EQ(t->program().key_macro_table[3], "none");
  open_definitions();
  alt(scan::alt_s);
  EXPECT_EQ(t->read_file("tarvok.key"), saved);
  alt(scan::alt_x);
  alt(scan::alt_1);
  t->run_for(1);
  EXPECT_EQ(frames_since_open().back(), "<11/ET_\r");
}

TEST_F(KeyDefinitions, ClearAllSavesTenNoneEntries) {
  start();
  open_definitions();
  t->type("A\r");
  t->run_for(0.05);
  alt(scan::alt_c);
  EXPECT_EQ(macro_row(0).substr(0, 4), "none");
  std::string expected;
  for (int key = 0; key < 10; ++key) expected += "<Alt>" + std::to_string(key) + " -\t\"none\"\n";
  EXPECT_EQ(t->read_file("tarvok.key"), expected);
}

TEST_F(KeyDefinitions, AFileThatCannotBeCreatedOrSavedEndsTheProgramWithItsMessage) {
  prepare();
  t->program().platform.replace_file = [](const std::filesystem::path&, std::string_view) {
    return std::optional<platform::file_error>(platform::file_error{platform::file_error::step::create, EACCES});
  };
  EXPECT_EQ(t->start(), 1);
  EXPECT_EQ(t->errors(), "<3>ERROR: Cannot open TARVOK.KEY for write (in " + t->folder().string() + ")\n");
  EXPECT_FALSE(std::filesystem::exists(t->folder() / "tarvok.key"));

  start();
  open_definitions();
  t->program().platform.replace_file = [](const std::filesystem::path&, std::string_view) {
    return std::optional<platform::file_error>(platform::file_error{platform::file_error::step::write, ENOSPC});
  };
  const std::string before = t->read_file("tarvok.key");
  alt(scan::alt_s);
  EXPECT_TRUE(t->ended());
  EXPECT_EQ(t->errors(), "<3>ERROR: Cannot close TARVOK.KEY (in " + t->folder().string() + ")\n");
  EXPECT_EQ(t->read_file("tarvok.key"), before);
}

}  // namespace
}  // namespace tarvok::testing
