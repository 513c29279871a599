// Start-up as the operator meets it: the question, the file or the dialog,
// the port, the splash, and the ways the program ends before its main loop.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "field_watch.h"
#include "simulated_monitor.h"

namespace tarvok::testing {
namespace {

constexpr const char* dialog_prompt = "Monitor a (1) Redundant System or (2) Single MVX-7700:? ";
constexpr const char* not_found = "ERROR --  file: tarvok.ini, not found!";

// Answers to the seven dialog questions: single, address 7, COM2, 4800, odd, LCD, a key.
constexpr const char* dialog_answers = "2\r7\rCOM2\r4800\rodd\r2\r\r";

bool dialog_shown(simulated_monitor& t) { return t.text_at(7, 1, 56) == dialog_prompt; }

struct question_case {
  const char* name;
  bool ini;
  std::string answer;  // typed at the question
  bool dialog;         // the dialog ran (its answers name address 7)
};

TEST(StartupQuestion, AnswerFileAndDialog) {
  const std::vector<question_case> cases{
      {"y with file", true, "y\r", false},
      {"Y with file", true, "Y\r", false},
      {"empty with file", true, "\r", false},
      {"yes with file", true, "yes\r", false},
      {"n with file", true, std::string("n\r") + dialog_answers, true},
      {"y without file", false, std::string("y\r") + dialog_answers, true},
      {"n without file", false, std::string("n\r") + dialog_answers, true},
  };
  for (const question_case& c : cases) {
    SCOPED_TRACE(c.name);
    monitor_options options;
    options.write_ini = c.ini;
    options.answer = c.answer;
    simulated_monitor t(options);
    ASSERT_FALSE(t.start().has_value()) << t.errors();
    EXPECT_EQ(t.program().config.setup.user_addr == 7, c.dialog);
    if (c.dialog) {
      // The dialog's answers, written as the file's six lines.
      EXPECT_EQ(t.read_file("tarvok.ini"),
                "redundant_flag = 0\nuser_addr = 7\ncom_port = 1\nuser_br = 1\nuser_ps = 1\ndisplay_type = 1\n");
      EXPECT_EQ(t.program().config.baud_text, "4800");
      EXPECT_EQ(t.program().colours.mark_colour, 0);  // the LCD colour set
    } else {
      EXPECT_EQ(t.program().config.setup.user_addr, 10);
      EXPECT_EQ(t.program().config.baud_text, "9600");
    }
  }
}

TEST(StartupQuestion, MissingFileShowsTheMessageThenTheDialog) {
  monitor_options options;
  options.write_ini = false;
  options.answer = "y\r";  // and nothing more: the dialog waits
  simulated_monitor t(options);
  EXPECT_THROW(t.start(), std::logic_error);  // virtual time stalls in the dialog, which waits for the operator
  EXPECT_EQ(t.text_at(1, 24, 32), "QUORVEX - System Monitor Program");
  EXPECT_EQ(t.text_at(5, 1, 57), "Use last values for program initialization (Yes or No):? ");
  EXPECT_EQ(t.text_at(5, 58, 1), "y");  // the answer is echoed
  EXPECT_EQ(t.text_at(6, 1, 38), not_found);
  EXPECT_TRUE(dialog_shown(t));
}

TEST(StartupQuestion, UnattendedStartUsesTheFileAndIgnoresALaterKey) {
  monitor_options options;
  options.answer = "";
  simulated_monitor t(options);
  t.type("n\r", 16.0);  // after the 30 half-second changes: not an answer
  ASSERT_FALSE(t.start().has_value());
  EXPECT_FALSE(dialog_shown(t));
  EXPECT_EQ(t.program().config.setup.user_addr, 10);
  EXPECT_EQ(t.program().config.baud_text, "9600");
  EXPECT_GE(seconds_between(platform::Time{0}, t.main_loop_start()), 15.0);
}

TEST(StartupQuestion, UnattendedStartWithoutFileGoesOnWithZeroValues) {
  monitor_options options;
  options.answer = "";
  options.write_ini = false;
  simulated_monitor t(options);
  ASSERT_FALSE(t.start().has_value());
  const setup::user_setup& setup = t.program().config.setup;
  EXPECT_EQ(setup.redundant_flag, 0);
  EXPECT_EQ(setup.user_addr, 0);
  EXPECT_EQ(t.program().config.baud_text, "");
  EXPECT_FALSE(t.program().config.config_loaded);
  EXPECT_FALSE(std::filesystem::exists(t.folder() / "tarvok.ini"));
}

struct named_port_case {
  const char* name;
  std::optional<std::string> ini;  // the file before the start
  std::string answer;              // to the start-up question
  int com_port;                    // what the file holds afterwards
};

// The port named with --port is what the program opens, so the dialog does not
// ask for COM1 to COM4; the file keeps its value, or the default, and stays valid.
TEST(StartupDialog, APortNamedOnTheCommandLineIsShownNotAskedFor) {
  const std::string stored = "redundant_flag = 1\nuser_addr = 10\ncom_port = 2\nuser_br = 0\nuser_ps = 0\ndisplay_type = 0\n";
  const std::vector<named_port_case> cases{
      {"n with a file on COM3", stored, "n\r", 2},
      {"y without a file", std::nullopt, "y\r", 0},
  };
  for (const named_port_case& c : cases) {
    SCOPED_TRACE(c.name);
    monitor_options options;
    options.write_ini = false;
    options.named_port = "/dev/ttyUSB0";
    options.answer = c.answer + "2\r7\r4800\rodd\r2\r\r";  // single, 7, 4800, odd, LCD, a key: no port answer
    simulated_monitor t(options);
    if (c.ini) std::ofstream(t.folder() / "tarvok.ini") << *c.ini;
    ASSERT_FALSE(t.start().has_value()) << t.errors();
    EXPECT_EQ(t.read_file("tarvok.ini"), "redundant_flag = 0\nuser_addr = 7\ncom_port = " + std::to_string(c.com_port) +
                                             "\nuser_br = 1\nuser_ps = 1\ndisplay_type = 1\n");
  }
}

TEST(StartupQuestion, OverlongAnswerIsCutAtTheLineBuffer) {
  monitor_options options;
  options.answer = std::string(400, 'y') + "\r";
  simulated_monitor t(options);
  ASSERT_FALSE(t.start().has_value());
  EXPECT_EQ(t.program().config.setup.user_addr, 10);  // still read as "y"
}

TEST(StartupFiles, AHalfWrittenTemporaryFromAKilledRunIsRemoved) {
  simulated_monitor t;
  const std::string history = "12/01/26\t10:00:00\tUnit A\tHPA:  High Power Amplifier fault\n";
  std::ofstream(t.folder() / "tarvok.flt") << history;
  std::ofstream(t.folder() / "tarvok.flt.tmp") << "12/01/26\t10:0";  // the kill came mid-write
  std::ofstream(t.folder() / "tarvok.ini.tmp") << "redundant_fl";
  ASSERT_FALSE(t.start().has_value()) << t.errors();
  EXPECT_FALSE(std::filesystem::exists(t.folder() / "tarvok.flt.tmp"));
  EXPECT_FALSE(std::filesystem::exists(t.folder() / "tarvok.ini.tmp"));
  EXPECT_EQ(t.read_file("tarvok.flt"), history);
  EXPECT_EQ(t.program().history.faults.count(), 1u);
}

// A folder in the place of a kept file: the message says so, before the
// question, and nothing is put in its place. (A file without read permission
// goes the same way; the end-to-end check runs that one as a user other than root.)
TEST(StartupFiles, AKeptFileThatCannotBeReadEndsTheProgramBeforeTheQuestion) {
  for (const auto& [name, message] : {std::pair{"tarvok.ini", "<3>ERROR: Cannot open TARVOK.INI for read: Is a directory"},
                                      std::pair{"tarvok.key", "<3>ERROR: Cannot open TARVOK.KEY for read: Is a directory"}}) {
    SCOPED_TRACE(name);
    simulated_monitor t;
    std::filesystem::remove(t.folder() / name);
    std::filesystem::create_directory(t.folder() / name);
    EXPECT_EQ(t.start(), 1);
    EXPECT_EQ(t.errors(), std::string(message) + " (in " + t.folder().string() + ")\n");
    EXPECT_EQ(t.text_at(5, 1, 15), "               ");  // the question was never asked
    EXPECT_TRUE(std::filesystem::is_directory(t.folder() / name));
    EXPECT_FALSE(std::filesystem::exists(t.folder() / "tarvok.flt"));
  }
}

struct damaged_file_case {
  const char* what;
  double key_at;       // a key to end the wait, seconds after the start; 0 for none
  double shown_least;  // how long the lines stood
  double shown_most;
};

// A damaged line is read by the rules all the same ("redundant_flag=1" has no
// " = 1": a single transceiver), but named under the question until a key or
// for as long as the question waits, and on the error stream at the end.
TEST(StartupFiles, LinesOfTarvokIniThatCannotBeReadAreNamed) {
  const std::vector<damaged_file_case> cases{
      {"nobody there", 0, 14.5, 15.5},
      {"a key", 3.0, 2.5, 3.0},
  };
  const std::string note = "line 1 \"redundant_flag=1\" could not be read (redundant_flag = 0 or 1)";
  for (const damaged_file_case& c : cases) {
    SCOPED_TRACE(c.what);
    field_watch rows(7, 3, static_cast<int>(note.size()));
    monitor_options options;
    options.write_ini = false;
    options.display = &rows;
    simulated_monitor t(options);
    rows.now = [&t] { return t.now(); };
    std::ofstream(t.folder() / "tarvok.ini")
        << "redundant_flag=1\nuser_addr = 10\ncom_port = 0\nuser_br = 0\nuser_ps = 0\ndisplay_type = 0\n";
    if (c.key_at > 0) t.type("x", c.key_at);
    ASSERT_FALSE(t.start().has_value()) << t.errors();
    EXPECT_EQ(t.program().config.setup.redundant_flag, 0);
    const double shown = rows.seconds_shown(note);
    EXPECT_GE(shown, c.shown_least);
    EXPECT_LE(shown, c.shown_most);
    t.run_for(1);
    EXPECT_FALSE(t.ended()) << "the key that ended the wait is not taken again";
    EXPECT_EQ(t.errors(), "");  // nothing on the error stream while the screen is there
    EXPECT_EQ(t.stop(), 0);
    EXPECT_EQ(t.errors(), "<4>tarvok: " + (t.folder() / "tarvok.ini").string() + " " + note + "\n");
  }
}

TEST(StartupPort, OpenFailureShowsTheStatusThenSaysWhyAndEndsWithOne) {
  monitor_options options;
  options.port_open_status = -2;
  simulated_monitor t(options);
  t.program().platform.port_name = [](int com_port) { return "serial port /dev/ttyS" + std::to_string(com_port); };
  const std::string history = "12/01/26\t10:00:00\tUnit A\tHPA:  High Power Amplifier fault\n";
  std::ofstream(t.folder() / "tarvok.flt") << history;
  EXPECT_EQ(t.start(), 1);
  EXPECT_EQ(t.errors(), "<3>tarvok: cannot open serial port /dev/ttyS0: no such serial device\n");
  EXPECT_EQ(t.text_at(16, 1, 32), "Error opening port, status = -2 ");
  EXPECT_EQ(t.read_file("tarvok.flt"), history);
  EXPECT_EQ(t.display().current_mode(), platform::video_mode_text);  // the terminal was given back
  // About 30 ticks of the clock passed before the end.
  EXPECT_NEAR(seconds_between(platform::Time{0}, t.now()) - 0.2, 30 / 18.2065, 0.3);
}

// A video_config of a text mode; made whole here, as GCC 12 at -O3 takes the
// TERM string of a brace-made one in a table for maybe uninitialized.
platform::video_config text_config(int columns, int rows, int adapter, int monitor, bool cursor_addressing = true,
                                   std::string terminal_type = "") {
  platform::video_config c;
  c.text_columns = columns;
  c.text_rows = rows;
  c.mode = platform::video_mode_text;
  c.adapter = adapter;
  c.monitor = monitor;
  c.input_terminal = true;
  c.cursor_addressing = cursor_addressing;
  c.terminal_type = std::move(terminal_type);
  return c;
}

struct unusable_display_case {
  const char* what;
  platform::video_config text_mode;
  std::string output;  // the old program's figures
  std::string errors;  // what to do about it, first
};

TEST(StartupDisplay, NoUsableModeSaysWhyThenPrintsTheFailureAndEndsWithOne) {
  const std::vector<unusable_display_case> cases{
      {"a terminal of 80 x 24",
       text_config(80, 24, platform::adapter_terminal, platform::monitor_colour),
       "failed setvideomode command\ncurrent video mode = 3\ncurrent video adapter = 1\ncurrent video monitor = 2\n",
       "<3>tarvok needs a terminal of at least 80 x 27 characters, and this one is 80 x 24: "
       "enlarge the window (in xterm: resize -s 27 80)\n"},
      {"output into a pipe",
       text_config(0, 0, platform::adapter_none, platform::monitor_none),
       "failed setvideomode command\ncurrent video mode = 3\ncurrent video adapter = 0\ncurrent video monitor = 0\n",
       "<3>tarvok needs a terminal, and its standard output is not one (a pipe or a file): "
       "run it in a terminal window, without | or >\n"},
      {"TERM=dumb, which cannot move the cursor",
       text_config(80, 30, platform::adapter_terminal, platform::monitor_mono, false, "dumb"),
       "failed setvideomode command\ncurrent video mode = 3\ncurrent video adapter = 1\ncurrent video monitor = 1\n",
       "<3>tarvok needs a terminal that can move its cursor, and TERM=dumb cannot (its terminfo entry has no cup): "
       "run it in a terminal window, or set TERM to the window's type (e.g. TERM=xterm-256color)\n"},
  };
  for (const unusable_display_case& c : cases) {
    SCOPED_TRACE(c.what);
    monitor_options options;
    options.video_modes = {};
    simulated_monitor t(options);
    t.display().set_text_config(c.text_mode);
    EXPECT_EQ(t.start(), 1);
    EXPECT_EQ(t.output(), c.output);
    EXPECT_EQ(t.errors(), c.errors);
    EXPECT_FALSE(std::filesystem::exists(t.folder() / "tarvok.key"));  // nothing was started
  }
}

TEST(StartupDisplay, MonochromeTerminalIsTheFallbackMode) {
  monitor_options options;
  options.video_modes = {platform::video_mode_monochrome};
  simulated_monitor t(options);
  EXPECT_FALSE(t.start().has_value());
  EXPECT_EQ(t.display().current_mode(), platform::video_mode_monochrome);
}

TEST(StartupSplash, StaysNineHalfSecondsWithoutAKey) {
  simulated_monitor t;
  ASSERT_FALSE(t.start().has_value());
  // Answer at 0.2 s, splash from the next second start for 4.5 s, main loop at the following second.
  EXPECT_NEAR(seconds_between(platform::Time{0}, t.main_loop_start()), 6.0, 0.01);
  EXPECT_EQ(t.text_at(1, 20, 39), "REDUNDANT CONFIGURATION - STATUS SCREEN");
}

TEST(StartupSplash, KeyEndsItAndIsConsumed) {
  simulated_monitor t;
  t.press_function_key(7, 2.0);  // during the splash: F7 must not end the program afterwards
  ASSERT_FALSE(t.start().has_value());
  EXPECT_LT(seconds_between(platform::Time{0}, t.main_loop_start()), 3.5);
  t.run_for(2);
  EXPECT_FALSE(t.ended());
}

TEST(StartupFirstPoll, GoesToTheSwitchUnitOrToTheSingleUnit) {
  for (const bool redundant : {true, false}) {
    SCOPED_TRACE(redundant ? "redundant" : "single");
    monitor_options options;
    options.redundant = redundant;
    options.user_addr = redundant ? 10 : 1;
    simulated_monitor t(options);
    ASSERT_FALSE(t.start().has_value());
    t.run_for(0.1);
    ASSERT_FALSE(t.frames().empty());
    EXPECT_EQ(t.frames()[0].text, redundant ? "<10/ET_\r" : "<1/ET_\r");
  }
}

TEST(Shutdown, EndsWithZeroAndSavesTheHistory) {
  simulated_monitor t;
  ASSERT_FALSE(t.start().has_value());
  t.run_for(1);
  EXPECT_EQ(t.stop(), 0);
  EXPECT_TRUE(std::filesystem::exists(t.folder() / "tarvok.flt"));
  EXPECT_EQ(t.display().current_mode(), platform::video_mode_text);
}

TEST(Shutdown, UnwritableHistoryEndsWithOneAndSaysWhy) {
  simulated_monitor t;
  ASSERT_FALSE(t.start().has_value());
  t.run_for(1);
  std::filesystem::create_directory(t.folder() / "tarvok.flt.tmp");  // the save cannot create its new file
  EXPECT_EQ(t.stop(), 1);
  EXPECT_EQ(t.errors(), "<3>ERROR: Cannot open TARVOK.FLT for writing (in " + t.folder().string() + ")\n<3>tarvok: " +
                            (t.folder() / "tarvok.flt").string() +
                            ": Is a directory; the faults recorded since the last save are lost\n");
  EXPECT_EQ(t.display().current_mode(), platform::video_mode_text);
}

}  // namespace
}  // namespace tarvok::testing
