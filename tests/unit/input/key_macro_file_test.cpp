// tarvok.key: what each kind of line reads as, and a save that reads back.
#include "input/key_macro_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>

namespace tarvok::input {
namespace {

// One parse row. `text` is the whole content of a key file, and `expected` is the full table, so
// the keys that the text does not mention are compared as well.
struct file_case {
  const char* what;
  std::string text;
  setup::macro_table expected;
};

// Fills the table from key 0 upward and leaves the remaining entries empty. The loop does no
// bounds check of its own, so a list must not be longer than the table.
setup::macro_table table_of(std::initializer_list<const char*> first) {
  setup::macro_table table{};
  std::size_t i = 0;
  for (const char* text : first) table[i++] = text;
  return table;
}

TEST(KeyMacroFile, EachKindOfLineReadsAsItsEntry) {
  // Ten lines cover the ten keys. The eleventh repeats the label `<Alt>0`, so reading on and going
  // by the label would put K in place of A.
  const std::string eleven_lines = format_key_macros(table_of({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"})) +
                                   "<Alt>0 -\t\"K\"\n";
  // A text runs from the first double quote to the next one, or to the end of its line if there is
  // none, and is cut at 19 characters. The 26 letters therefore end at S, and the 200 Q's leave 19
  // while the line after them still reads as Z.
  const std::vector<file_case> cases{
      {"the file made at first start", default_key_macro_file(), setup::macro_table{}},
      {"a saved file", "<Alt>0 -\t\"none\"\n<Alt>1 -\t\"<11/ET_^M\"\n", table_of({"none", "<11/ET_^M"})},
      {"an empty text", "<Alt>0 -\t\"\"\n", table_of({""})},
      {"no closing mark: the rest of the line, its line end aside", "<Alt>0 -\t\"<10/ET_\r\n<Alt>1 -\t\"X\"\n",
       table_of({"<10/ET_", "X"})},
      {"no closing mark on the last line, which has no line feed", "<Alt>0 -\t\"AB", table_of({"AB"})},
      {"a text longer than 19 characters keeps its first 19",
       "<Alt>0 -\t\"ABCDEFGHIJKLMNOPQRSTUVWXYZ\"\n<Alt>1 -\t\"" + std::string(200, 'Q') + "\n<Alt>2 -\t\"Z\"\n",
       table_of({"ABCDEFGHIJKLMNOPQRS", "QQQQQQQQQQQQQQQQQQQ", "Z"})},
      {"lines after the tenth are not read", eleven_lines, table_of({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"})},
      {"text after the closing mark is not part of the macro", "<Alt>0 -\t\"AB\"CD\"\n", table_of({"AB"})},
      {"fewer lines: the other keys have no macro", "", setup::macro_table{}},
  };
  for (const file_case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(parse_key_macros(c.text), c.expected);
  }
}

TEST(KeyMacroFile, SaveWritesTheLineFormatAndReadsBackUnchanged) {
  // Holds an empty text and one of exactly 19 characters, the longest that parsing keeps; a longer
  // one would not come back equal.
  const setup::macro_table table = table_of({"none", "<11/ET_^M", "", "ABCDEFGHIJKLMNOPQRS", "<10/BR_19200^M"});
  const std::string text = format_key_macros(table);
  // The first line takes 16 characters and the second 21, which makes 37. The `^M` is written as a
  // caret and an M, not as a carriage return.
  EXPECT_EQ(text.substr(0, 37), "<Alt>0 -\t\"none\"\n<Alt>1 -\t\"<11/ET_^M\"\n");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10);
  // A key without a macro still gets its line: nine characters up to the tab, two quotes and the
  // line feed make 12.
  EXPECT_EQ(text.substr(text.size() - 12), "<Alt>9 -\t\"\"\n");
  EXPECT_EQ(parse_key_macros(text), table);
}

// Gives each test a real folder, removed with its contents afterwards, so the key file is missing
// when a test begins. The process id in the name keeps test processes that run side by side apart.
class KeyMacroFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("tarvok-key-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::string contents() const {
    // Reads the disk directly instead of through the code under test. A file that cannot be opened
    // gives an empty string, not a failure.
    std::ifstream in(file());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::filesystem::path file() const { return folder / "tarvok.key"; }
  std::filesystem::path folder;
};

TEST_F(KeyMacroFolder, AMissingFileIsCreatedAndEveryKeyReadsNone) {
  setup::macro_table table{};
  EXPECT_EQ(load_key_macros(file(), table, platform::replace_file), std::nullopt);
  EXPECT_EQ(contents(), default_key_macro_file());
  setup::macro_table none;
  none.fill("none");
  EXPECT_EQ(table, none);

  // The file exists by now, so this load parses it instead of creating it. The X at key 0 shows
  // that a load replaces what the table held before.
  setup::macro_table again = table_of({"X"});
  EXPECT_EQ(load_key_macros(file(), again, platform::replace_file), std::nullopt);
  EXPECT_EQ(again, setup::macro_table{});  // the unquoted lines read back as empty entries
}

TEST_F(KeyMacroFolder, FailedWritesKeepTheOldFileAndNameTheStep) {
  const setup::macro_table table = table_of({"<11/ET_^M"});
  ASSERT_EQ(save_key_macros(file(), table, platform::replace_file), std::nullopt);
  const std::string saved = contents();
  // Builds a writer that touches no file and reports an error at the given step. The step is
  // captured by value because the returned lambda outlives the parameter.
  const auto failing = [](platform::file_error::step step) {
    return [step](const std::filesystem::path&, std::string_view) {
      return std::optional<platform::file_error>(platform::file_error{step, ENOSPC});
    };
  };
  // The message follows the failed step and not the error number, which is ENOSPC both times: a
  // failed create reads as open, a failed write as close.
  EXPECT_EQ(save_key_macros(file(), setup::macro_table{}, failing(platform::file_error::step::create)),
            "Cannot open TARVOK.KEY for write");
  EXPECT_EQ(save_key_macros(file(), setup::macro_table{}, failing(platform::file_error::step::write)),
            "Cannot close TARVOK.KEY");
  EXPECT_EQ(contents(), saved);

}

TEST_F(KeyMacroFolder, AFileThatIsThereButCannotBeReadIsNeverReplaced) {
  std::filesystem::create_directory(file());  // readable by nobody as a file
  setup::macro_table table{};
  // A file that exists but fails to read must not take the path of a missing one, which would
  // write the defaults over it. The system's error text is appended to the message.
  EXPECT_EQ(load_key_macros(file(), table, platform::replace_file), "Cannot open TARVOK.KEY for read: Is a directory");
  EXPECT_TRUE(std::filesystem::is_directory(file()));
}

}  // namespace
}  // namespace tarvok::input
