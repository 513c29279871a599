// The file judged as it is read: a last line cut short by a kill, content that
// no writer of the file makes, and the reading rules whatever pieces the bytes
// come in.
#include "faultlog/fault_log_reading.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <random>
#include <string>
#include <vector>

#include "faultlog/fault_log_file.h"

namespace tarvok::faultlog {
namespace {

using namespace std::string_literals;

// Two whole records, the first ended by a line feed and the second by a carriage return and line
// feed, so both endings are read in nearly every test. Its size is the base for the offsets
// expected below.
const std::string whole =
    "12/01/26\t10:11:00\tUnit A\tHPA:  High Power Amplifier fault\n"
    "12/01/26\t10:11:05\tCPX\tXVA:  Input Power Unit A\r\n";

// The bytes as a file would give them, `chunk` at a time; `fails_after`
// bytes in, a read error.
platform::file_reader reader_of(std::string content, std::size_t chunk = 64 * 1024,
                                std::optional<std::size_t> fails_after = std::nullopt) {
  // The lambda holds its own copy of the content, so the reader may outlive the arguments. A taker
  // that returns false ends the reading without a failure: it has seen enough, which is no read
  // error.
  return [=](const std::filesystem::path&, const platform::piece_taker& take) -> std::optional<platform::read_failure> {
    for (std::size_t at = 0; at < content.size(); at += chunk) {
      // Checked at the start of a piece, so the error comes at the first piece that begins at or
      // past the mark. With pieces of 16 and a mark of 40, those at 0, 16 and 32 are delivered and
      // the one at 48 fails.
      if (fails_after && at >= *fails_after) return platform::read_failure{platform::read_failure::step::read, EIO};
      if (!take(std::string_view(content).substr(at, chunk))) return std::nullopt;
    }
    return std::nullopt;
  };
}

// Copied into a vector so that two lists can be compared entry by entry.
std::vector<fault_entry> entries_of(const fault_list& list) { return {list.begin(), list.end()}; }

TEST(FaultLogReading, ALastLineCutShortIsDroppedWholeAndTheRestKept) {
  struct torn_case {
    const char* name;
    std::string tail;  // after the two whole lines
    // Records in the tail that are complete and must survive the cut after them.
    std::size_t kept_from_tail = 0;
  };
  // The s suffix keeps the NULs: as plain literals these texts would end at the first one. NULs at
  // the end count as a torn line here, while further down the same byte inside the file counts as
  // damage.
  const std::vector<torn_case> cases{
      {"cut in the fault text", "12/01/26\t10:12:00\tUnit B\tLNA:  Low"},
      {"cut after the date", "12/01/26"},
      {"cut before the line feed of a DOS line", "12/01/26\t10:12:00\tUnit B\tLNA\r"},
      {"what a power cut leaves: NULs", "\0\0\0\0\0\0\0\0"s},
      {"a record in part, then NULs", "12/01/26\t10:1\0\0\0"s},
      {"two records added at once, the second cut", "12/01/26\t10:12:00\tCPX\tone\n12/01/26\t10:1", 1},
      {"cut in a long line of three pieces", std::string(300, 'x')},
  };
  for (const torn_case& c : cases) {
    SCOPED_TRACE(c.name);
    fault_list list;
    const history_read r = read_fault_log("tarvok.flt", list, reader_of(whole + c.tail));
    ASSERT_EQ(r.what, history_read::result::read) << r.reason;
    EXPECT_TRUE(r.torn);
    EXPECT_EQ(list.count(), 2 + c.kept_from_tail);
    EXPECT_EQ(list.tail()->fault, c.kept_from_tail == 0 ? "XVA:  Input Power Unit A" : "one");
    // The kept part runs up to and including the tail's first line feed. For the two records added
    // at once that is 26 bytes, so the size becomes that of the two whole lines plus 26, and the
    // cut second record is not counted.
    const std::size_t kept_bytes = c.kept_from_tail == 0 ? 0 : c.tail.find('\n') + 1;
    EXPECT_EQ(r.size, whole.size() + kept_bytes) << "the next record goes after the last whole line";
  }
  // The same content without a tail, to show that torn comes from the tail and not from the
  // carriage return in the second line.
  fault_list list;
  const history_read r = read_fault_log("tarvok.flt", list, reader_of(whole));
  EXPECT_FALSE(r.torn);
  EXPECT_EQ(r.size, whole.size());
}

// The seed is fixed and the generator's sequence is laid down by the C++ standard, so the bytes
// are the same on each run and a failure can be repeated.
std::string random_bytes(std::size_t size) {
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xff);
  return bytes;
}

TEST(FaultLogReading, ContentNoWriterMakesIsFoundAndTheFirstOfItNamed) {
  struct damage_case {
    const char* name;
    std::string content;
    std::string reason;
  };
  // Offsets count from the start of the file. Date, tab, time and tab take 8 + 1 + 8 + 1 = 18
  // bytes, which is where the NUL stands; "CPX", a tab, "XVA" and a blank take 8 more, so the
  // first 0xe9 is at 26. A line too long is named by the offset where it starts. The last case has
  // no line feed, yet it is damaged and not torn, because its bytes are no text.
  const std::vector<damage_case> cases{
      {"binary", random_bytes(4096), "byte 0x"},
      {"a NUL inside the file", whole + "12/01/26\t10:11:00\t\0CPX\tXVA\n"s + whole, "byte 0x00 at offset " + std::to_string(whole.size() + 18)},
      {"a byte above text", whole + "12/01/26\t10:11:00\tCPX\tXVA \xe9t\xe9\n", "byte 0xe9 at offset " + std::to_string(whole.size() + 26)},
      {"an escape", "\x1b[2J" + whole, "byte 0x1b at offset 0"},
      {"a line one character past the longest", whole + std::string(longest_line + 1, 'x') + "\n",
       "a line longer than 1024 characters at offset " + std::to_string(whole.size())},
      {"a huge line without an end", whole + std::string(2 << 20, 'x'), "a line longer than 1024 characters"},
      {"a cut last line that is no text", whole + "12/01/26\t\x01\x02", "byte 0x01"},
  };
  for (const damage_case& c : cases) {
    SCOPED_TRACE(c.name);
    fault_list list;
    const history_read r = read_fault_log("tarvok.flt", list, reader_of(c.content));
    EXPECT_EQ(r.what, history_read::result::damaged);
    // Compared from the start, since some cases give just the beginning of the reason; for the
    // random bytes no particular byte is foretold.
    EXPECT_TRUE(r.reason.starts_with(c.reason)) << r.reason;
  }
}

// One damaged line costs only its own records: the others are read on, and
// the first damage is named. A file mostly damaged is no history at all,
// whatever of it reads as records by chance.
TEST(FaultLogReading, ADamagedLineIsLeftOutAndTheLinesAroundItRead) {
  const std::string record = "12/01/26\t10:12:00\tUnit B\tLNA:  Low Noise Amplifier fault\n";
  const std::string hpa = "HPA:  High Power Amplifier fault";
  const std::string xva = "XVA:  Input Power Unit A";
  const std::string lna = "LNA:  Low Noise Amplifier fault";
  struct left_out_case {
    const char* name;
    std::string content;
    std::vector<std::string> faults;  // of the records read, in order
    std::size_t left_out;
    std::string reason;
  };
  // Lines are counted, not pieces: the line of three times the longest length is left out as one,
  // and with the 0xe9 line after it that makes two, of which the reason names the first. In the
  // last case one whole line stands against two damaged ones, so even the good record is not kept.
  const std::vector<left_out_case> cases{
      {"two NULs in the middle of a line", whole + "12/01/26\t10:\0\011:00\tCPX\tXVA\n"s + whole, {hpa, xva, hpa, xva}, 1,
       "byte 0x00 at offset " + std::to_string(whole.size() + 12)},
      {"a line too long between records, then a byte above text",
       whole + std::string(3 * longest_line, 'x') + "\n" + record + "12/01/26\t\xe9\n" + record, {hpa, xva, lna, lna}, 2,
       "a line longer than 1024 characters at offset " + std::to_string(whole.size())},
      {"a long line whose first pieces would read as records", whole + std::string(longest_line + 1, 'y') + "\n" + record,
       {hpa, xva, lna}, 1, "a line longer than 1024 characters"},
      {"a last line without its line feed that is no text", whole + record + "12/01/26\t\x01\x02", {hpa, xva, lna}, 1,
       "byte 0x01"},
      {"more lines damaged than whole: no history", record + "\x01\n\x02\n", {}, 2,
       "byte 0x01 at offset " + std::to_string(record.size())},
  };
  for (const left_out_case& c : cases) {
    SCOPED_TRACE(c.name);
    // With one byte at a time each boundary inside a line is tried; with 64 KiB the whole content
    // comes at once. The result must not depend on it, even where a long line is found out after
    // its first pieces have been read.
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{127}, std::size_t{64 * 1024}}) {
      SCOPED_TRACE(chunk);
      fault_list list;
      const history_read r = read_fault_log("tarvok.flt", list, reader_of(c.content, chunk));
      EXPECT_EQ(r.what, history_read::result::damaged);
      EXPECT_TRUE(r.reason.starts_with(c.reason)) << r.reason;
      EXPECT_EQ(r.lines_left_out, c.left_out);
      std::vector<std::string> faults;
      for (const fault_entry& e : entries_of(list)) faults.push_back(e.fault);
      EXPECT_EQ(faults, c.faults);
    }
  }
}

TEST(FaultLogReading, ALineAsLongAsALineMayBeIsReadByTheRules) {
  fault_list list;
  // Date, time, unit and their three tabs take 8 + 1 + 8 + 1 + 3 + 1 = 22 characters, so the line
  // is exactly longest_line long. One character more is the damage case above.
  const std::string longest = "01/02/99\t12:00:00\tCPX\t" + std::string(longest_line - 22, 'y');
  const history_read r = read_fault_log("tarvok.flt", list, reader_of(whole + longest + "\n"));
  ASSERT_EQ(r.what, history_read::result::read) << r.reason;
  // The division rounds up, so a last piece that is not full counts too: 10 characters in pieces
  // of 4 would give (10 + 3) / 4 = 3.
  EXPECT_EQ(list.count(), 2 + (longest_line + longest_piece - 1) / longest_piece);  // one record a piece
}

TEST(FaultLogReading, BytesInPiecesOfAnySizeReadTheSame) {
  // Chosen for places where a boundary could matter: doubled tabs, a line of 127 characters, a
  // long line with a carriage return at its end, and a last line cut short.
  const std::string content = whole + "\t\t01/02/99\t\t12:00:00\tCPX\tXVA\n" + std::string(127, 'z') + "\n" +
                              "01/02/99\t12:00:00\tCPX\t" + std::string(300, 'w') + "\r\n" + whole + "01/02/99\t12:0";
  fault_list expected;
  const history_read at_once = read_fault_log("tarvok.flt", expected, reader_of(content));
  ASSERT_EQ(at_once.what, history_read::result::read);
  // Size 1 parts the carriage return from its line feed; 126, 127 and 128 put the boundary just
  // before, at and just after 127 characters.
  for (const std::size_t chunk : {1, 2, 3, 7, 126, 127, 128, 255}) {
    SCOPED_TRACE(chunk);
    fault_list list;
    const history_read r = read_fault_log("tarvok.flt", list, reader_of(content, chunk));
    ASSERT_EQ(r.what, history_read::result::read);
    // Whole entries are compared, not just their fault texts, and with them the size and the torn
    // mark, which decide where the next record would go.
    EXPECT_EQ(entries_of(list), entries_of(expected));
    EXPECT_EQ(r.size, at_once.size);
    EXPECT_EQ(r.torn, at_once.torn);
  }
  fault_list binary;
  EXPECT_EQ(read_fault_log("tarvok.flt", binary, reader_of(whole + "\x80" + whole, 1)).what, history_read::result::damaged);
}

TEST(FaultLogReading, AFileThatCannotBeReadWholeIsNoEmptyHistory) {
  using step = platform::read_failure::step;
  struct failure_case {
    const char* name;
    platform::file_reader read;
    history_read::result what;
    std::string reason;
  };
  // Makes a reader that fails before it hands over any piece, so the result rests on the step and
  // the error number alone.
  const auto failing = [](step at, int error) -> platform::file_reader {
    return [=](const std::filesystem::path&, const platform::piece_taker&) {
      return std::optional<platform::read_failure>(platform::read_failure{at, error});
    };
  };
  // A missing file is told apart from one that is there but cannot be read, and gives no reason.
  // The read error comes after 48 bytes have been delivered, and what was read by then must not
  // turn the result into a short but valid history.
  const std::vector<failure_case> cases{
      {"missing", failing(step::open, ENOENT), history_read::result::missing, ""},
      {"not permitted", failing(step::open, EACCES), history_read::result::unreadable, "unreadable (Permission denied)"},
      {"a symbolic link", failing(step::open, ELOOP), history_read::result::unreadable, "is a symbolic link"},
      {"a folder", failing(step::not_a_file, 0), history_read::result::unreadable, "is not a file"},
      {"a read error after the first records", reader_of(whole + whole + whole, 16, 40), history_read::result::unreadable,
       "unreadable (Input/output error)"},
  };
  for (const failure_case& c : cases) {
    SCOPED_TRACE(c.name);
    fault_list list;
    const history_read r = read_fault_log("tarvok.flt", list, c.read);
    EXPECT_EQ(r.what, c.what);
    // Compared whole, unlike the damage reasons, so a missing file must leave the reason empty.
    EXPECT_EQ(r.reason, c.reason);
  }
}

}  // namespace
}  // namespace tarvok::faultlog
