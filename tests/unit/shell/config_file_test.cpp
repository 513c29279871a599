/*
 * Checks how the six-line settings file tarvok.ini is read, formatted and written. Reading goes by
 * line position and changes a configuration in place, so most tests start from known values and
 * look at which ones were replaced and which were kept. Reading also reports the lines it could
 * not make sense of, and that report is tested apart from the values. The writing tests read the
 * file back or count what is left in the folder. Tests that touch the disk work in a folder of
 * their own.
 */
#include "shell/config_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tarvok::shell {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder that is removed afterwards.
class ConfigFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process number and test name together keep tests that run at the same time out of each
    // other's folders.
    folder_ = fs::path(::testing::TempDir()) /
              ("tarvok_config_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of a broken-off run with the same process number would upset the tests that count
    // folder entries.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path ini() const { return folder_ / "tarvok.ini"; }
  // Binary mode keeps the line ends as the case wrote them. The stream is a temporary, so the file
  // is closed, and its text written out, before the next statement reads it.
  void put(const std::string& text) const { std::ofstream(ini(), std::ios::binary) << text; }
  std::string contents() const {
    std::ostringstream out;
    out << std::ifstream(ini(), std::ios::binary).rdbuf();
    return out.str();
  }

  fs::path folder_;
};

bool same(const user_setup& a, const user_setup& b) {
  return a.redundant_flag == b.redundant_flag && a.user_addr == b.user_addr && a.com_port == b.com_port &&
         a.user_br == b.user_br && a.user_ps == b.user_ps && a.display_type == b.display_type;
}

// Gives the values in the order of the file's lines, for failure messages.
std::string describe(const user_setup& s) {
  return std::to_string(s.redundant_flag) + "," + std::to_string(s.user_addr) + "," + std::to_string(s.com_port) +
         "," + std::to_string(s.user_br) + "," + std::to_string(s.user_ps) + "," + std::to_string(s.display_type);
}

const std::string standard_file =
    "redundant_flag = 1\nuser_addr = 10\ncom_port = 1\nuser_br = 0\nuser_ps = 0\ndisplay_type = 0\n";

// The before values matter because a line that is missing or cannot be read leaves its setting as
// it was.
struct read_case {
  const char* what;
  std::string file;
  configuration before;  // what the settings held before the read
  user_setup setup;
  std::string baud_text;
};

TEST_F(ConfigFile, ReadsSixLinesByPosition) {
  const configuration zero{};
  // Apart from the redundant flag, these values differ from those of the standard file, so a kept
  // value can be told from a freshly read one.
  const configuration earlier{{1, 20, 2, 3, 1, 1}, "1200", false};
  // Long enough to make a line run past what one read takes in.
  const std::string long_tail(120, 'x');
  // An unknown parity is not stored: user_ps 7 leaves the earlier 1. An unknown rate is stored:
  // user_br 9 stays 9, and only the baud text keeps its old 1200. In the long-line case the
  // address is 7 and com_port comes from the real third line, so the " = 3" at the end of the long
  // tail is not taken for a line of its own. With 100 blanks before it, " = 1" lies beyond the
  // read and the flag becomes 0.
  const std::vector<read_case> cases = {
      {"standard file", standard_file, zero, {1, 10, 1, 0, 0, 0}, "9600"},
      {"single, COM4, 19200, none, LCD",
       "redundant_flag = 0\nuser_addr = 5\ncom_port = 3\nuser_br = 6\nuser_ps = 2\ndisplay_type = 1\n", zero,
       {0, 5, 3, 6, 2, 1}, "19200"},
      {"keys are not read, only positions",
       "a = 1\nb = 42\nc = 2\nd = 4\ne = 1\nf = 0\n", zero, {1, 42, 2, 4, 1, 0}, "600"},
      {"com_port 0 is COM1", "redundant_flag = 1\nuser_addr = 10\ncom_port = 0\nuser_br = 5\nuser_ps = 1\n",
       earlier, {1, 10, 0, 5, 1, 1}, "300"},
      {"user_ps 7 keeps the parity", "redundant_flag = 1\nuser_addr = 10\ncom_port = 1\nuser_br = 0\nuser_ps = 7\n",
       earlier, {1, 10, 1, 0, 1, 1}, "9600"},
      {"user_br 9 keeps the baud text", "redundant_flag = 0\nuser_addr = 3\ncom_port = 2\nuser_br = 9\n", earlier,
       {0, 3, 2, 9, 1, 1}, "1200"},
      {"address taken as written", "redundant_flag = 1\nuser_addr = 300\n", earlier, {1, 300, 2, 3, 1, 1}, "1200"},
      {"empty file keeps everything", "", earlier, earlier.setup, "1200"},
      {"short file keeps the rest", "redundant_flag = 0\nuser_addr = 7\n", earlier, {0, 7, 2, 3, 1, 1}, "1200"},
      {"first start with a short file", "redundant_flag = 1\n", zero, {1, 0, 0, 0, 0, 0}, ""},
      {"no = on the address and rate lines",
       "redundant_flag = 1\nuser_addr 77\ncom_port = 1\nuser_br 4\nuser_ps = 2\ndisplay_type = 0\n", earlier,
       {1, 20, 1, 3, 2, 0}, "1200"},
      {"nothing after =", "redundant_flag = 1\nuser_addr =\ncom_port = 1\nuser_br =\n", earlier, {1, 20, 1, 3, 1, 1},
       "1200"},
      {"line without a final line end", "redundant_flag = 1\nuser_addr = 12", zero, {1, 12, 0, 0, 0, 0}, ""},
      {"DOS line ends", "redundant_flag = 1\r\nuser_addr = 10\r\ncom_port = 2\r\nuser_br = 3\r\n", zero,
       {1, 10, 2, 3, 0, 0}, "1200"},
      {"value beyond a read is not seen", "redundant_flag" + std::string(100, ' ') + " = 1\nuser_addr = 8\n", zero,
       {0, 8, 0, 0, 0, 0}, ""},
      {"tail of a long line is not the next line",
       "redundant_flag = 1\nuser_addr = 7" + long_tail + " = 3\ncom_port = 1\nuser_br = 2" + long_tail +
           "\nuser_ps = 1\ndisplay_type = 1\n",
       zero, {1, 7, 1, 2, 1, 1}, "2400"},
  };
  for (const auto& c : cases) {
    put(c.file);
    // Works on a copy, because the read changes the configuration it is given.
    configuration config = c.before;
    const auto result = read_config_file(ini(), config);
    // Even an empty or short file counts as loaded; only its values stay behind.
    EXPECT_EQ(result.outcome, config_read::loaded) << c.what;
    EXPECT_FALSE(result.fatal) << c.what;
    EXPECT_TRUE(config.config_loaded) << c.what;
    EXPECT_TRUE(same(config.setup, c.setup)) << c.what << ": got " << describe(config.setup);
    EXPECT_EQ(config.baud_text, c.baud_text) << c.what;
  }
}

TEST_F(ConfigFile, MissingFileKeepsValuesAndSaysNotLoaded) {
  // config_loaded starts as true, so the read has to clear it itself.
  configuration config{{1, 20, 2, 3, 1, 1}, "1200", true};
  const auto result = read_config_file(ini(), config);
  EXPECT_EQ(result.outcome, config_read::not_found);
  EXPECT_FALSE(result.fatal);
  EXPECT_FALSE(config.config_loaded);
  EXPECT_TRUE(same(config.setup, {1, 20, 2, 3, 1, 1}));
  EXPECT_EQ(config.baud_text, "1200");
}

// A file that is there is never taken as missing: the dialog would put a new one in its place.
// (No permission is checked end-to-end, as a user other than root.)
// A folder or a FIFO in the file's place is unreadable, never missing; a FIFO
// is not even opened for good, since reading it would wait for a writer for ever.
TEST_F(ConfigFile, AFolderOrAFifoInTheFilesPlaceIsUnreadableNotMissing) {
  struct node_case {
    const char* what;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*make)(const fs::path&);
    const char* fatal;
  };
  const std::vector<node_case> cases{
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "Cannot open TARVOK.INI for read: Is a directory"},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "Cannot open TARVOK.INI for read: not a regular file"},
  };
  for (const node_case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before left a folder under this name, and mkfifo fails on a name that is taken.
    fs::remove_all(ini());
    c.make(ini());
    configuration config{{1, 20, 2, 3, 1, 1}, "1200", true};
    const auto result = read_config_file(ini(), config);
    EXPECT_EQ(result.outcome, config_read::unreadable);
    EXPECT_EQ(result.fatal, c.fatal);
    EXPECT_FALSE(config.config_loaded);
    // An unreadable file must leave the settings untouched, just as a missing one does.
    EXPECT_TRUE(same(config.setup, {1, 20, 2, 3, 1, 1}));
  }
}

struct unread_case {
  const char* what;
  std::string file;
  std::vector<int> unread;  // the numbers of the lines named
};

// The reading rules stay as they are; what they would take in silence is named.
TEST_F(ConfigFile, LinesThatCannotBeReadAreNamed) {
  // The report is stricter than the reading. "user_br = 9" is stored and still named, and "10abc"
  // and "+1" are named as not being plain numbers. Blanks or a carriage return after the value are
  // accepted, but the blanks around = are required. Lines missing at the end are named too, so a
  // file of two lines reports 3 to 6. The binary text is built with a length because it holds zero
  // bytes, which would otherwise end it early.
  const std::vector<unread_case> cases = {
      {"standard file", standard_file, {}},
      {"DOS line ends and trailing blanks",
       "redundant_flag = 1\r\nuser_addr = 10 \r\ncom_port = 1\r\nuser_br = 0\r\nuser_ps = 0\r\ndisplay_type = 0\r\n", {}},
      {"keys are not read", "a = 1\nb = 42\nc = 2\nd = 4\ne = 1\nf = 0\n", {}},
      {"no blanks around =", "redundant_flag=1\nuser_addr = 10\ncom_port=2\nuser_br = 0\nuser_ps = 0\ndisplay_type = 0\n", {1, 3}},
      {"values out of range",
       "redundant_flag = 10\nuser_addr = 10\ncom_port = 13\nuser_br = 9\nuser_ps = 7\ndisplay_type = 2\n",
       {1, 3, 4, 5, 6}},
      {"not numbers", "redundant_flag = 1\nuser_addr = 10abc\ncom_port = x\nuser_br = \nuser_ps = +1\ndisplay_type = 0\n",
       {2, 3, 4, 5}},
      {"short file", "redundant_flag = 1\nuser_addr = 10\n", {3, 4, 5, 6}},
      {"binary", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\n\xff\xfe = 1\n", 17), {1, 2, 3, 4, 5, 6}},
  };
  for (const auto& c : cases) {
    put(c.file);
    configuration config;
    const auto result = read_config_file(ini(), config);
    std::vector<int> numbers;
    // Only the numbers are compared, in the order reported, which follows the file.
    for (const unread_line& line : result.unread) numbers.push_back(line.number);
    EXPECT_EQ(numbers, c.unread) << c.what;
    EXPECT_EQ(result.outcome, config_read::loaded) << c.what;
  }
  // Read by the rules all the same: "redundant_flag=1" has no " = 1", so a single transceiver.
  put("redundant_flag=1\nuser_addr = 10\n");
  configuration config;
  read_config_file(ini(), config);
  EXPECT_EQ(config.setup.redundant_flag, 0);
}

TEST(ConfigUnreadLine, SaysWhichLineWhatItHeldAndWhatItShouldHold) {
  // The line is given as its number, its text and whether it is missing; 78 is the greatest width
  // of the message. The hint in brackets depends on the line number alone, not on the key found in
  // the text.
  EXPECT_EQ(unread_line_text({4, "user_br = 9", false}, 78), "line 4 \"user_br = 9\" could not be read (user_br = 0 to 6)");
  EXPECT_EQ(unread_line_text({1, "redundant_flag=1", false}, 78),
            "line 1 \"redundant_flag=1\" could not be read (redundant_flag = 0 or 1)");
  EXPECT_EQ(unread_line_text({2, "user_addr = 1O", false}, 78),
            "line 2 \"user_addr = 1O\" could not be read (user_addr = a number)");
  EXPECT_EQ(unread_line_text({5, "", true}, 78), "line 5 is missing (user_ps = 0 to 2)");
  // Bytes that cannot be printed appear as two hex digits in angle brackets. The literal is split
  // after \x7f because the E would otherwise be read as a further hex digit.
  EXPECT_EQ(unread_line_text({3, "\x7f" "ELF\x02", false}, 78),
            "line 3 \"<7F>ELF<02>\" could not be read (com_port = 0 to 3)");
  // The held text gives way, not the hint: 8 characters before it, 24 of the 90 x, 4 for the dots
  // and the quote, and 42 for the rest make exactly 78.
  const std::string cut = unread_line_text({6, std::string(90, 'x'), false}, 78);
  EXPECT_EQ(cut.size(), 78u);
  EXPECT_EQ(cut, "line 6 \"" + std::string(24, 'x') + "...\" could not be read (display_type = 0 or 1)");
}

TEST_F(ConfigFile, FormatsTheSixLines) {
  // Formatting checks no range: the -3 below is written as it stands.
  EXPECT_EQ(format_config({1, 10, 1, 0, 2, 1}),
            "redundant_flag = 1\nuser_addr = 10\ncom_port = 1\nuser_br = 0\nuser_ps = 2\ndisplay_type = 1\n");
  EXPECT_EQ(format_config({0, -3, 0, 6, 0, 0}),
            "redundant_flag = 0\nuser_addr = -3\ncom_port = 0\nuser_br = 6\nuser_ps = 0\ndisplay_type = 0\n");
}

TEST_F(ConfigFile, WrittenFileReadsBackTheSameSetup) {
  for (int br = 0; br <= 6; ++br) {
    // Each rate index gets a different mix of the other fields. For br = 6 that is flag 0, address
    // 217, port 2, parity 0 and display 1. All values stay in the ranges the reader accepts, or
    // they would not come back unchanged.
    const user_setup written{br % 2, 1 + 36 * br, br % 4, br, br % 3, (br + 1) % 2};
    // An empty result means success; otherwise it holds the message.
    ASSERT_EQ(write_config_file(ini(), written), std::nullopt);
    configuration config;
    read_config_file(ini(), config);
    EXPECT_TRUE(same(config.setup, written)) << describe(written) << " read as " << describe(config.setup);
    EXPECT_EQ(config.baud_text, baud_text_for_index(br));
  }
}

TEST_F(ConfigFile, WriteReplacesTheWholeFile) {
  // The old file is longer than the new one, so a write that did not cut it off would leave its
  // tail behind.
  put(standard_file + "a longer old file with more lines\nthan the new one\n");
  ASSERT_EQ(write_config_file(ini(), {0, 5, 0, 1, 1, 0}), std::nullopt);
  EXPECT_EQ(contents(), format_config({0, 5, 0, 1, 1, 0}));
  // One entry in the folder means that no helper file was left beside tarvok.ini.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(ConfigFile, WriteFailuresNameTheStepAndLeaveNoPartFile) {
  // A missing folder is reported as a failed open and is not created on the way.
  EXPECT_EQ(write_config_file(folder_ / "missing" / "tarvok.ini", {}), "Cannot open TARVOK.INI for write");
  EXPECT_FALSE(fs::exists(folder_ / "missing"));

  // A folder in the file's place cannot be replaced: the new text must not stay behind.
  fs::create_directories(ini() / "inside");
  // The folder is not empty, so no file can take its place. The failure shows only at the last
  // step, after the text was written, and the message names that step.
  EXPECT_EQ(write_config_file(ini(), {}), "Cannot close TARVOK.INI");
  EXPECT_TRUE(fs::is_directory(ini()));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST(ConfigBaudText, IndexToRate) {
  // The indexes do not follow the size of the rates: 0 is 9600 and 6 is 19200. An index outside 0
  // to 6 gives an empty text.
  const std::vector<std::pair<int, std::string>> cases = {{0, "9600"}, {1, "4800"}, {2, "2400"}, {3, "1200"},
                                                          {4, "600"},  {5, "300"},  {6, "19200"}, {7, ""},
                                                          {-1, ""}};
  for (const auto& [index, text] : cases) EXPECT_EQ(baud_text_for_index(index), text) << index;
}

}  // namespace
}  // namespace tarvok::shell
