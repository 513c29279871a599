// What the program does with a tarvok.flt that is not simply its own: a last
// record cut short by a kill, a file it may not read or cannot read whole, a
// symbolic link, content that is no history at all. Nothing of a history is
// ever written over or lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "simulated_monitor.h"

namespace tarvok::testing {
namespace {

namespace fs = std::filesystem;

// Builds whole records, each ended by a newline. The last digit of the minute is n % 10, so record
// 3 is at 10:13 and record 10 is back at 10:10: the times do not keep rising, and the number at
// the end is what tells the records apart.
std::string history_of(int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) text += "12/01/26\t10:1" + std::to_string(n % 10) + ":00\tUnit A\tprepared fault " + std::to_string(n) + "\n";
  return text;
}

// Counts newlines, so a last line without one is left out: "a\nb" gives 1.
int lines_in(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Opened as binary and read through the stream buffer, so that NULs, blanks and line ends come
// back as they are on disk. A file that cannot be opened gives an empty string.
std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The monitor exists before the test body runs but is not started, so a test can first lay down a
// file and exchange the platform's functions. The helpers go through t, so they follow when a test
// with several cases puts a new monitor there.
class HistoryFile : public ::testing::Test {
 protected:
  void write_history(const std::string& content) const { std::ofstream(folder() / "tarvok.flt", std::ios::binary) << content; }
  // A failed ASSERT leaves only this helper; the test that called it goes on.
  void start() { ASSERT_FALSE(t->start().has_value()) << t->errors(); }
  // Thirteen seconds of run time follow the command, because the tests look at the file and the
  // screen right after this call.
  void fault(const char* command) {
    t->control(command);
    t->run_for(13);
  }
  // Trailing blanks are cut so that a test can compare with the bare message. On a blank row
  // find_last_not_of gives npos, which wraps to 0 when 1 is added, so all is erased and the result
  // is "".
  std::string row_25() const {
    std::string row = t->text_at(25, 2, 78);
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
  }
  fs::path folder() const { return t->folder(); }
  // Reads fail as they do for a file the program may not read, or part way.
  void reads_fail(int error, std::size_t after_bytes = 0) {
    // Captured by value, because the function is called long after reads_fail has returned.
    t->program().platform.read_file = [=](const fs::path& path, const platform::piece_taker& take) {
      // With after_bytes 0 the failure comes at the open, and take is never called.
      if (after_bytes == 0) return std::optional<platform::read_failure>(platform::read_failure{platform::read_failure::step::open, error});
      const std::string bytes = file_bytes(path);
      // The reader gets real bytes before the failure. A line of history_of(5) is 42 bytes, so 100
      // bytes are two whole records and 16 bytes of the third. If take returns false the reading
      // stops without a failure, since the taker itself wanted no more.
      if (!take(std::string_view(bytes).substr(0, after_bytes))) return std::optional<platform::read_failure>();
      return std::optional<platform::read_failure>(platform::read_failure{platform::read_failure::step::read, error});
    };
  }
  void reads_work() { t->program().platform.read_file = platform::read_file_in_pieces; }

  std::unique_ptr<simulated_monitor> t = std::make_unique<simulated_monitor>();
};

// The file is mended by one rewrite at start, and later records are only appended to it. The
// rewrite counter tells the two apart, which the content of the file alone could not.
TEST_F(HistoryFile, ALastRecordCutShortIsDroppedAtStartAndTheNextFaultGoesAfterTheMendedEnd) {
  const std::string whole = history_of(3);
  // The last record stops inside a word and has no newline.
  write_history(whole + "12/01/26\t10:14:00\tUnit A\tHPA:  High Po");
  int rewrites = 0;
  // Counts and then passes the call on, so the file is really replaced. It has to be in place
  // before start(), where the mending happens.
  t->program().platform.replace_in_pieces = [&](const fs::path& path, const platform::text_pieces& pieces) {
    ++rewrites;
    return platform::replace_file_in_pieces(path, pieces);
  };
  start();
  EXPECT_EQ(t->program().history.faults.count(), 3u);
  EXPECT_EQ(t->read_file("tarvok.flt"), whole) << "mended at start";
  EXPECT_EQ(rewrites, 1);
  EXPECT_NE(t->errors().find("its last record was cut short"), std::string::npos) << t->errors();
  EXPECT_EQ(row_25(), "") << "a mended file is nothing the operator has to act on";

  fault("fault B LNA on");
  const std::string after = t->read_file("tarvok.flt");
  ASSERT_EQ(lines_in(after), 4) << after;
  EXPECT_TRUE(after.starts_with(whole));
  EXPECT_TRUE(after.ends_with("\tUnit B\tLNA:  Low Noise Amplifier fault\n")) << after;
  EXPECT_EQ(rewrites, 1) << "the new record was added at the end";
  EXPECT_EQ(t->stop(), 0);
  EXPECT_EQ(t->read_file("tarvok.flt"), after);
}

// Not readable by the program (mode 000 and not root; here the reads are made
// to fail so), or failing part way: never a new, empty history.
TEST_F(HistoryFile, AnUnreadableHistoryIsNeverWrittenOverAndJoinsTheNewRecordsOnceReadable) {
  // fails_after goes to reads_fail: 0 fails at the open, 100 after that many bytes. The message is
  // the whole text expected in row 25.
  struct unreadable_case {
    const char* name;
    int error;
    std::size_t fails_after;
    std::string message;
  };
  const std::vector<unreadable_case> cases{
      {"not permitted", EACCES, 0, "Fault history kept in memory: tarvok.flt unreadable (Permission denied)"},
      {"a read error part way", EIO, 100, "Fault history kept in memory: tarvok.flt unreadable (Input/output error)"},
  };
  for (const unreadable_case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new monitor for each case, without the read function and the records of the case before.
    t = std::make_unique<simulated_monitor>();
    const std::string five = history_of(5);
    write_history(five);
    reads_fail(c.error, c.fails_after);
    start();
    // Only the part of the message from "unreadable" on is shared with the error output, so the
    // text sought is "tarvok.flt unreadable (Permission denied)" in the first case.
    EXPECT_NE(t->errors().find("tarvok.flt " + c.message.substr(c.message.find("unreadable"))), std::string::npos) << t->errors();
    t->run_for(1);
    EXPECT_EQ(row_25(), c.message);

    fault("fault A HPA on");
    EXPECT_EQ(t->read_file("tarvok.flt"), five) << "not written over";
    // Only the record of this run is in memory; the five in the file could not be read and are not
    // counted.
    EXPECT_EQ(t->program().history.faults.count(), 1u);
    EXPECT_EQ(row_25(), c.message);

    reads_work();
    // Seven lines are expected: the five from the file, the HPA record held in memory since the
    // first fault, and this LNA record last.
    fault("fault B LNA on");
    const std::string joined = t->read_file("tarvok.flt");
    ASSERT_EQ(lines_in(joined), 7) << joined;
    EXPECT_TRUE(joined.starts_with(five));
    EXPECT_NE(joined.find("\tUnit A\tHPA:"), std::string::npos);
    EXPECT_TRUE(joined.ends_with("\tUnit B\tLNA:  Low Noise Amplifier fault\n"));
    EXPECT_EQ(row_25(), "");
    EXPECT_EQ(t->stop(), 0);
  }
}

// Reads never recover here, so the exit has to give up the record. It returns 1 and names the
// loss, counting the one record of this run and not the five still in the file.
TEST_F(HistoryFile, AnUnreadableHistoryAtExitIsSaidAndTheRecordsOfTheRunAreCountedLost) {
  write_history(history_of(5));
  reads_fail(EACCES);
  start();
  fault("fault A HPA on");
  EXPECT_EQ(t->stop(), 1);
  EXPECT_NE(t->errors().find("tarvok: " + (folder() / "tarvok.flt").string() +
                            " unreadable (Permission denied): it was left as it is; the 1 faults recorded in this run are lost\n"),
            std::string::npos)
      << t->errors();
  EXPECT_EQ(t->read_file("tarvok.flt"), history_of(5));
}

// Refused, not written through: the link's target keeps its history, and the
// folder gets no second history beside it.
TEST_F(HistoryFile, ASymbolicLinkIsNeitherFollowedNorReplaced) {
  // The target lies in a folder of its own, which must be made first because ofstream creates no
  // folders.
  const fs::path target = folder() / "kept" / "history.flt";
  fs::create_directory(target.parent_path());
  std::ofstream(target, std::ios::binary) << history_of(5);
  fs::create_symlink(target, folder() / "tarvok.flt");
  start();
  t->run_for(1);
  EXPECT_EQ(row_25(), "Fault history kept in memory: tarvok.flt is a symbolic link");
  fault("fault A HPA on");
  // Two ways of going wrong are told apart: replacing the file would leave no link, and writing
  // through it would change the target's bytes. Both are looked at again after the exit, which is
  // one more occasion to save.
  EXPECT_TRUE(fs::is_symlink(folder() / "tarvok.flt"));
  EXPECT_EQ(file_bytes(target), history_of(5));
  EXPECT_EQ(t->stop(), 1);
  EXPECT_TRUE(fs::is_symlink(folder() / "tarvok.flt"));
  EXPECT_EQ(file_bytes(target), history_of(5));
  EXPECT_NE(t->errors().find("tarvok.flt is a symbolic link: it was left as it is"), std::string::npos) << t->errors();
}

TEST_F(HistoryFile, AFolderInItsPlaceIsLeftAlone) {
  // A folder inside makes the one named tarvok.flt non-empty, so its survival shows that the
  // content was left alone too.
  fs::create_directories(folder() / "tarvok.flt" / "inside");
  start();
  t->run_for(1);
  EXPECT_EQ(row_25(), "Fault history kept in memory: tarvok.flt is not a file");
  fault("fault A HPA on");
  EXPECT_TRUE(fs::is_directory(folder() / "tarvok.flt" / "inside"));
  EXPECT_EQ(t->program().history.faults.count(), 1u);
}

// The seed is fixed and the standard defines the sequence of mt19937, so each run of the test gets
// the same bytes.
std::string binary_bytes(std::size_t size) {
  std::mt19937 random(11);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xff);
  return bytes;
}

// What no writer of the file makes is kept aside whole, under a name of its
// own that never replaces an earlier one, and a new history begins.
TEST_F(HistoryFile, ContentThatIsNoHistoryIsKeptAsideWholeAndANewHistoryBegins) {
  struct damage_case {
    const char* name;
    std::string content;
  };
  // The last case has one whole record against two damaged lines, so the whole file is set aside,
  // including the record that reads well. The test further down has fewer damaged lines than whole
  // ones, and there the history goes on.
  const std::vector<damage_case> cases{
      {"4 KiB of binary", binary_bytes(4096)},
      {"one line of 4 MiB", std::string(4 << 20, 'x') + "\n"},
      {"more of it damaged than whole", history_of(1) + "\x01\n\x02\n"},
  };
  for (const damage_case& c : cases) {
    SCOPED_TRACE(c.name);
    t = std::make_unique<simulated_monitor>();
    write_history(c.content);
    const fs::path earlier = folder() / "tarvok.flt.damaged-20261222-120000";
    std::ofstream(earlier) << "kept aside before\n";  // the same second's name already taken
    start();
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(folder())) {
      // The file laid down beforehand is passed over, so the one left must be the name the program
      // chose for itself.
      if (entry.path().filename().string().starts_with("tarvok.flt.damaged-") && entry.path() != earlier) aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(file_bytes(aside[0]), c.content) << "kept whole";
    EXPECT_EQ(file_bytes(earlier), "kept aside before\n") << "an earlier one is never replaced";
    EXPECT_NE(t->errors().find("holds no fault history"), std::string::npos) << t->errors();
    EXPECT_NE(t->errors().find(aside[0].string()), std::string::npos) << t->errors();
    t->run_for(1);
    EXPECT_EQ(row_25(), "Damaged tarvok.flt kept as " + aside[0].filename().string() + ", new history");
    EXPECT_EQ(t->program().history.faults.count(), 0u);

    fault("fault A HPA on");
    const std::string history = t->read_file("tarvok.flt");
    // One line, the new fault: nothing of the damaged content was carried over.
    EXPECT_EQ(lines_in(history), 1) << history;
    EXPECT_EQ(file_bytes(aside[0]), c.content);
    EXPECT_EQ(t->stop(), 0);
  }
}

// The order of a directory listing is not defined, so callers check that there is exactly one
// before they use the first.
std::vector<fs::path> kept_aside_in(const fs::path& folder) {
  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with("tarvok.flt.damaged-")) aside.push_back(entry.path());
  }
  return aside;
}

// A damaged line costs only itself: the original is kept aside whole, the
// history goes on with every record that reads whole, in a file written anew,
// and the operator is told how many lines were left out.
TEST_F(HistoryFile, DamagedLinesAreLeftOutAndTheHistoryGoesOnWithEveryWholeRecord) {
  struct left_out_case {
    const char* name;
    std::string content;
    std::string kept;  // the records the history goes on with
    std::string lines;  // "1 damaged line", as the messages count them
  };
  const std::string ten = history_of(10);
  std::size_t sixth = 0;
  // Each round moves past one newline, so after five rounds sixth is the offset where the sixth
  // record begins: 5 lines of 42 bytes, 210.
  for (int line = 0; line < 5; ++line) sixth = ten.find('\n', sixth) + 1;
  // The NULs come from a counted string, because a NUL inside a literal would end it there. The
  // damaged line stands between the fifth and sixth records, so records on both sides of it must
  // survive.
  const std::string two_nuls = ten.substr(0, sixth) + "12/01/26\t10:15:30\tUnit B\tLN" + std::string(2, '\0') + "A fault\n" + ten.substr(sixth);
  const std::vector<left_out_case> cases{
      {"ten records and a line with two NULs in its middle", two_nuls, ten, "1 damaged line"},
      {"a byte above text and a line too long among eight records",
       history_of(4) + "12/01/26\t10:15:00\tUnit A\tcaf\xe9\n" + std::string(2000, 'x') + "\n" + history_of(4),
       history_of(4) + history_of(4), "2 damaged lines"},
  };
  for (const left_out_case& c : cases) {
    SCOPED_TRACE(c.name);
    t = std::make_unique<simulated_monitor>();
    write_history(c.content);
    start();
    const std::vector<fs::path> aside = kept_aside_in(folder());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(file_bytes(aside[0]), c.content) << "kept whole, byte for byte";
    EXPECT_EQ(t->read_file("tarvok.flt"), c.kept) << "written anew at start from the records that read whole";
    // Taken from the expected content, 10 in the first case and 8 in the second, and then looked
    // for in memory and in the message.
    const std::size_t records = static_cast<std::size_t>(lines_in(c.kept));
    EXPECT_EQ(t->program().history.faults.count(), records);
    EXPECT_NE(t->errors().find((folder() / "tarvok.flt").string() + ": " + c.lines + " left out"), std::string::npos)
        << t->errors();
    EXPECT_NE(t->errors().find(aside[0].string() + ", and the history goes on with its " + std::to_string(records) + " records"),
              std::string::npos)
        << t->errors();
    t->run_for(1);
    EXPECT_EQ(row_25(), c.lines + " left out, file kept as " + aside[0].filename().string());

    fault("fault A HPA on");
    const std::string history = t->read_file("tarvok.flt");
    // The new fault goes after the rewritten records, not after the damaged original, which is
    // compared once more after the exit.
    EXPECT_TRUE(history.starts_with(c.kept)) << history;
    EXPECT_EQ(lines_in(history), lines_in(c.kept) + 1) << history;
    EXPECT_EQ(t->stop(), 0);
    EXPECT_EQ(file_bytes(aside[0]), c.content);
  }
}

}  // namespace
}  // namespace tarvok::testing
