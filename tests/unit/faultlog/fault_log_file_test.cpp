/*
 * Runs loading and saving of the history against real files: the fixture makes a new temporary
 * folder for each test and removes it afterwards. Tests plant bytes with write(), load them into a
 * list, save a list, and compare the bytes on disk through read(). Some fix how odd lines are cut
 * into records; others make a save fail at opening or at renaming and check the message, the old
 * content and the temporary file beside it.
 */
#include "faultlog/fault_log_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tarvok::faultlog {
namespace {

namespace fs = std::filesystem;

class FaultLogFile : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp() puts the real name in place of the X's within this string, so it must be writable,
    // and the folder name is taken from it only after the call.
    std::string pattern = (fs::temp_directory_path() / "tarvok-faultlog-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    file = folder / "tarvok.flt";
  }
  void TearDown() override { fs::remove_all(folder); }

  // The unnamed stream is closed at the end of the statement, so the bytes are in the file before
  // the test goes on.
  void write(const std::string& content) const { std::ofstream(file, std::ios::binary) << content; }
  std::string read() const {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder;
  fs::path file;
};

// Reads the file into `list`: whether it was read as a history.
bool loaded(const fs::path& file, fault_list& list) { return read_fault_log(file, list).what == history_read::result::read; }

const std::string three_lines =
    "01/02/99\t12:00:00\tCPX\tXVA:  Input Power Unit A\n"
    "01/02/99\t12:00:05\tUnit A\tHPA:  High Power Amplifier fault\n"
    "12/31/99\t23:59:59\tUnit B\tDCM:  Dn Conv. Module\n";

TEST_F(FaultLogFile, ThreeLinesLoadInOrderAndSaveBackUnchanged) {
  write(three_lines);
  fault_list list;
  EXPECT_TRUE(loaded(file, list));
  ASSERT_EQ(list.count(), 3u);
  EXPECT_EQ(*list.begin(), make_fault_entry("01/02/99", "12:00:00", "CPX", "XVA:  Input Power Unit A"));
  EXPECT_EQ(list.tail()->equipment, "Unit B");
  // With the loaded file gone, the bytes compared below can come only from the save.
  fs::remove(file);
  EXPECT_EQ(save_fault_log(file, list), std::nullopt);
  EXPECT_EQ(read(), three_lines);
  EXPECT_FALSE(fs::exists(folder / "tarvok.flt.tmp"));
}

TEST_F(FaultLogFile, OnlyAMissingFileIsAnEmptyHistory) {
  fault_list list;
  EXPECT_EQ(read_fault_log(file, list).what, history_read::result::missing);
  EXPECT_EQ(list.count(), 0u);
  fs::create_directory(file);  // something is there, and it is no history to write over
  const history_read folder = read_fault_log(file, list);
  EXPECT_EQ(folder.what, history_read::result::unreadable);
  EXPECT_EQ(folder.reason, "is not a file");
}

TEST_F(FaultLogFile, EmptyListSavesAnEmptyFile) {
  write(three_lines);
  // Nothing to save still replaces the file, or the three old records would come back at the next
  // load.
  fault_list empty;
  EXPECT_EQ(save_fault_log(file, empty), std::nullopt);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(read(), "");
}

TEST_F(FaultLogFile, OddLines) {
  const std::string long_fault(150, 'x');
  write("\t\t01/02/99\t\t\t12:00:00\tCPX\tXVA\n"                         // runs of tabs, leading tabs
        "01/02/99\t12:00:00\n"                                          // two pieces only
        "\n"                                                            // blank: skipped
        "\t\t\n"                                                        // only tabs: skipped
        "01/02/1999\t12:00:00\tEquipment\t" + std::string(40, 'f') + "\n"  // pieces too long
        "01/02/99\t12:00:00\tCPX\t" + long_fault + "\n"                 // longer than one piece
        "01/02/99\t12:00:00\tCPX\tDOS line\r\n"
        "01/02/99\t12:00:00\tCPX\tlast line\n");
  fault_list list;
  ASSERT_TRUE(loaded(file, list));
  std::vector<fault_entry> entries(list.begin(), list.end());
  // Date, time, CPX and their tabs take 22 characters, which leaves 105 of the 150 x's for the
  // first piece of 127. The other 45 hold no tab, so they count as a date and are cut to 8.
  const std::string first_piece_fault(127 - 22, 'x');
  const std::string rest(150 - first_piece_fault.size(), 'x');
  // Eight lines give seven records: the blank line and the line of tabs give none, and the long
  // one gives two.
  const std::vector<fault_entry> expected = {
      {"01/02/99", "12:00:00", "CPX", "XVA"},
      {"01/02/99", "12:00:00", "", ""},
      {"01/02/19", "12:00:00", "Equipme", std::string(33, 'f')},
      {"01/02/99", "12:00:00", "CPX", first_piece_fault.substr(0, 33)},
      {rest.substr(0, 8), "", "", ""},  // the rest of the long line is a line of its own
      {"01/02/99", "12:00:00", "CPX", "DOS line"},
      {"01/02/99", "12:00:00", "CPX", "last line"},
  };
  EXPECT_EQ(entries, expected);
}

TEST_F(FaultLogFile, FaultTextEndingInCarriageReturnsReadsTheSameAfterASave) {
  using namespace std::string_literals;
  // In the last line the fault text has 32 characters before its CR, so a cut at 33 leaves the CR
  // at the end. Saved like that, the line would end in CR LF and lose the CR at the next load, and
  // the two lists would differ.
  write("01/02/25\t10:11:12\tCPX\tXVA:  Input Power Unit A\r\r\n"
        "1\t\r\tx\t\r\t\n"
        "12/31/99\t23:59:59\tCPX\t  UL:  Uplink Fault 012345678901\r00\n"s);  // a CR where the text is cut
  fault_list first;
  ASSERT_TRUE(loaded(file, first));
  ASSERT_EQ(save_fault_log(file, first), std::nullopt);
  fault_list second;
  ASSERT_TRUE(loaded(file, second));
  EXPECT_EQ(std::vector<fault_entry>(first.begin(), first.end()),
            std::vector<fault_entry>(second.begin(), second.end()));
  EXPECT_EQ(first.begin()->fault, "XVA:  Input Power Unit A");
}

TEST_F(FaultLogFile, LineFillingAWholePieceLeavesNoEmptyEntry) {
  // 22 characters of head and 105 y's fill one piece of 127 exactly. The line feed after it must
  // end that line and not count as an empty one, which would make three records.
  const std::string line = "01/02/99\t12:00:00\tCPX\t" + std::string(127 - 22, 'y');
  ASSERT_EQ(line.size(), 127u);
  write(line + "\n" + "01/02/99\t12:00:01\tCPX\tnext\n");
  fault_list list;
  ASSERT_TRUE(loaded(file, list));
  ASSERT_EQ(list.count(), 2u);
  EXPECT_EQ(list.tail()->fault, "next");
}

fault_list one_fault() {
  fault_list list;
  list.append(make_fault_entry("01/02/99", "12:00:00", "CPX", "new"));
  return list;
}

// The message a failed save ends with, or nothing.
std::optional<std::string> save_message(const fs::path& file, fault_list list) {
  const auto failure = save_fault_log(file, list);
  if (!failure) return std::nullopt;
  return save_failure_message(*failure);
}

TEST_F(FaultLogFile, TemporaryNameTakenLeavesTheOldFileIntact) {
  write(three_lines);
  // A folder cannot be opened for writing, so the save fails before it touches tarvok.flt itself.
  fs::create_directory(folder / "tarvok.flt.tmp");
  EXPECT_EQ(save_message(file, one_fault()), "Cannot open TARVOK.FLT for writing");
  EXPECT_EQ(read(), three_lines);
  EXPECT_TRUE(fs::is_directory(folder / "tarvok.flt.tmp"));  // not ours to remove
}

TEST_F(FaultLogFile, MissingFolderCannotBeWritten) {
  EXPECT_EQ(save_message(folder / "no such folder" / "tarvok.flt", one_fault()),
            "Cannot open TARVOK.FLT for writing");
}

TEST_F(FaultLogFile, FailedRenameRemovesTheTemporaryFile) {
  // The temporary file can be opened and written here, and the save fails only when it is to take
  // the place of a folder. That is why the message speaks of closing, and why there is a temporary
  // file of the save's own to remove, unlike the folder in the test above.
  fs::create_directories(file / "occupied");  // a folder in the file's place cannot be replaced
  EXPECT_EQ(save_message(file, one_fault()), "Cannot close TARVOK.FLT");
  EXPECT_TRUE(fs::is_directory(file / "occupied"));
  EXPECT_FALSE(fs::exists(folder / "tarvok.flt.tmp"));
}

TEST_F(FaultLogFile, SaveReplacesAStaleTemporaryFile) {
  // An ordinary file under the temporary name is no obstacle, and nothing of its text may reach
  // the saved history.
  std::ofstream(folder / "tarvok.flt.tmp") << "left over from a crash\n";
  ASSERT_EQ(save_message(file, one_fault()), std::nullopt);
  EXPECT_EQ(read(), "01/02/99\t12:00:00\tCPX\tnew\n");
  EXPECT_FALSE(fs::exists(folder / "tarvok.flt.tmp"));
}

}  // namespace
}  // namespace tarvok::faultlog
