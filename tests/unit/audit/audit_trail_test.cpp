// The audit trail's chain: lines as they are written, read back and checked;
// a line altered, removed or added shows at the first line that no longer
// holds; a trail opened again goes on with its chain.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "audit/audit_lines.h"
#include "audit/audit_trail.h"
#include "unit/scratch_folder.h"

namespace tarvok::audit {
namespace {

// Builds the record the tests write, with just the field and the sent text left open. Other tests
// lean on the fixed values: "11950.000" is the text altered in the first test, "noc-script" the
// name altered in the damage cases, and command 7 is why a reopened trail must hand out 8 next.
audit_entry entry(std::string field, std::string sent) {
  audit_entry e;
  // This is 13:05:09.250 UTC on 3 January 2027. No time zone moves it out of 2 to 4 January, so a
  // check for "2027-01-0" holds wherever the test runs.
  e.unix_ms = 1798981509250;
  e.face = "http";
  e.who = "noc-script";
  e.action = "set_field";
  e.device = "B";
  e.field = std::move(field);
  e.before = "11950.000";
  e.sent = std::move(sent);
  e.outcome = "sent";
  e.command = 7;
  return e;
}

// The line feeds are dropped, and a file that cannot be opened gives an empty list instead of an
// error.
std::vector<std::string> lines_of(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Replaces the whole file and puts back the line feed that lines_of dropped, so an untouched line
// returns to the file as it was.
void write_lines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file, std::ios::trunc);
  for (const std::string& l : lines) out << l << "\n";
}

TEST(AuditLines, ALineReadsBackWholeAndAnAlteredOneDoesNot) {
  // Number 3 together with chain_start fits no real place in a chain. It reads back all the same,
  // so a line is judged here by itself; its place is for verify_audit_file to judge.
  const std::string line = audit_line(entry("DCF", "11900.000\r\n\"quoted\""), 3, chain_start);
  EXPECT_EQ(line.find('\n'), std::string::npos) << "whatever a text holds, the line is one line";
  const auto read = read_audit_line(line);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->number, 3u);
  EXPECT_EQ(read->prev, chain_start);
  EXPECT_EQ(read->entry.sent, "11900.000\r\n\"quoted\"");
  EXPECT_EQ(read->entry.who, "noc-script");
  EXPECT_EQ(read->entry.command, 7u);
  EXPECT_NE(line.find("\"time\":\"2027-01-0"), std::string::npos);

  std::string altered = line;
  // Nine characters replace nine, so the line keeps its length and shape and just a value differs.
  altered.replace(altered.find("11950.000"), 9, "11950.125");
  EXPECT_FALSE(read_audit_line(altered).has_value());
  EXPECT_FALSE(read_audit_line("{\"line\":1}").has_value());
  EXPECT_FALSE(read_audit_line("").has_value());
}

// The folder is declared before the file because the file's path is built from it.
struct AuditTrail : ::testing::Test {
  testing::scratch_folder folder{"tarvok-audit"};
  std::filesystem::path file = folder.path() / "tarvok.audit";

  void write_five() {
    audit_trail trail = open_audit_trail(file);
    // A failed ASSERT here leaves write_five but not the test that called it. The five lines carry
    // the sent texts 11900 to 11904, all under command 7.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(record(trail, entry("DCF", std::to_string(11900 + i))));
  }
};

TEST_F(AuditTrail, AppendedLinesVerifyAndTheTrailGoesOnAfterAnOpeningAgain) {
  write_five();
  EXPECT_EQ(lines_of(file).size(), 5u);
  audit_trail again = open_audit_trail(file);
  // Both counters come from what the file holds: five lines give 6 as the next line, and the
  // command 7 in them gives 8.
  EXPECT_EQ(again.next_line, 6u);
  EXPECT_EQ(again.next_command, 8u);
  ASSERT_TRUE(record(again, entry("UCA", "10.0")));
  const verification v = verify_audit_file(file);
  EXPECT_TRUE(v.intact) << v.reason;
  EXPECT_EQ(v.lines, 6u);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "only its owner reads who did what";
}

TEST_F(AuditTrail, TheFirstLineThatNoLongerHoldsIsNamed) {
  write_five();
  // Taken once before the loop, since each case overwrites the file.
  const std::vector<std::string> good = lines_of(file);
  struct damage_case {
    const char* name;
    std::vector<std::string> lines;
    std::uint64_t broken;
  };
  std::vector<std::string> altered = good;
  altered[2].replace(altered[2].find("\"who\":\"noc-script\""), 18, "\"who\":\"somebody!!\"");
  std::vector<std::string> removed = good;
  removed.erase(removed.begin() + 1);
  std::vector<std::string> swapped = good;
  std::swap(swapped[3], swapped[4]);
  std::vector<std::string> added = good;
  // The forged line is well formed by itself, but it repeats number 4 and links to chain_start
  // instead of to the line before it. It stands fifth, so 5 is named.
  added.insert(added.begin() + 4, audit_line(entry("DCF", "forged"), 4, chain_start));
  const std::vector<damage_case> cases = {
      {"a value altered", altered, 3}, {"a line removed", removed, 2}, {"two lines swapped", swapped, 4},
      {"a line added", added, 5},      {"the first line removed", {good.begin() + 1, good.end()}, 1},
  };
  for (const damage_case& c : cases) {
    SCOPED_TRACE(c.name);
    write_lines(file, c.lines);
    const verification v = verify_audit_file(file);
    EXPECT_FALSE(v.intact);
    EXPECT_EQ(v.first_broken, c.broken) << v.reason;
  }
}

TEST_F(AuditTrail, AFailingWriteIsSaidAndRecordsNothing) {
  std::filesystem::create_directory(file);  // a folder where the file should be
  audit_trail trail = open_audit_trail(file);
  EXPECT_FALSE(record(trail, entry("DCF", "11900.000")));
  EXPECT_NE(trail.failure.find("tarvok.audit"), std::string::npos) << trail.failure;
  // A record that did not reach the file must not show among the recent ones either.
  EXPECT_TRUE(trail.recent.empty());
}

TEST_F(AuditTrail, AWriteThatFailsAfterAGoodStartIsSaid) {
  write_five();
  audit_trail trail = open_audit_trail(file);
  // The trail swapped for a link behind the program's back: no write through it.
  const std::filesystem::path moved = folder.path() / "moved.audit";
  std::filesystem::rename(file, moved);
  // The link leads to a file that exists, so the failure comes from the link itself and not from a
  // missing target. The count of five below shows that nothing was written through it.
  std::filesystem::create_symlink(moved, file);
  EXPECT_FALSE(record(trail, entry("DCF", "11900.000")));
  EXPECT_NE(trail.failure.find("tarvok.audit not written"), std::string::npos) << trail.failure;
  EXPECT_EQ(lines_of(moved).size(), 5u);
}

}  // namespace
}  // namespace tarvok::audit
