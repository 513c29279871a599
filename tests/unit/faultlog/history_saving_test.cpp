// How a new record reaches tarvok.flt: added at its end, and the file written
// whole only when the list changed otherwise, when it has to be mended, or
// when it is not the file last written.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "faultlog/fault_recording.h"
#include "faultlog/history_loading.h"
#include "platform/time/virtual_clock.h"

namespace tarvok::faultlog {
namespace {

namespace fs = std::filesystem;

const std::string two_records =
    "12/01/26\t10:11:00\tUnit A\tHPA:  High Power Amplifier fault\n"
    "12/01/26\t10:11:05\tCPX\tXVA:  Input Power Unit A\n";

// Puts counters in front of the real append and replace functions, so a test can tell which way a
// record reached the disk and still check the bytes there. The load in start() and the saves in
// record() share one history and one file.
class HistorySaving : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tarvok-saving-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    file.path = folder / "tarvok.flt";
    file.append = [this](const fs::path& path, std::string_view text, std::uintmax_t size) {
      ++appends;
      // A failure set by the test returns before the real append, so the file stays untouched, yet
      // the attempt is counted.
      if (append_fails) return platform::append_result{*append_fails, {platform::file_error::step::write, ENOSPC}};
      return platform::append_to_file(path, text, size);
    };
    file.replace = [this](const fs::path& path, const platform::text_pieces& pieces) {
      ++rewrites;
      return platform::replace_file_in_pieces(path, pieces);
    };
  }
  void TearDown() override { fs::remove_all(folder); }

  // Must run before record(): the load fills the list and the state in history.file, against which
  // later saves judge the file on disk.
  void start(const std::string& content) {
    std::ofstream(file.path, std::ios::binary) << content;
    ASSERT_FALSE(load_history(history, file, clock).fatal);
    ASSERT_TRUE(history.file.exists);
  }
  void record(const char* fault_text) {
    const state::new_fault fault{"Unit B", fault_text};
    record_faults(history, {&fault, 1}, clock, file);
  }
  std::string read() const {
    std::ifstream in(file.path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Takes the date and time at the moment of the call. This matches an earlier record() because no
  // test here moves the virtual clock.
  std::string line(const char* fault_text) const {
    return clock.date_text() + "\t" + clock.time_text() + "\tUnit B\t" + fault_text + "\n";
  }

  fs::path folder;
  platform::VirtualClock clock{platform::default_virtual_start()};
  history_file file;
  fault_history history;
  int appends = 0;
  int rewrites = 0;
  std::optional<platform::append_outcome> append_fails;
};

TEST_F(HistorySaving, ANewRecordIsAddedAtTheEndAndNothingRewritten) {
  start(two_records);
  record("LNA:  Low Noise Amplifier fault");
  record("DCM:  Dn Conv. Module");
  EXPECT_EQ(read(), two_records + line("LNA:  Low Noise Amplifier fault") + line("DCM:  Dn Conv. Module"));
  EXPECT_EQ(appends, 2);
  EXPECT_EQ(rewrites, 0);
  EXPECT_EQ(history.file.size, read().size());
  EXPECT_EQ(save_changed_history(history, file, clock).attempted, false) << "nothing left to save";
}

TEST_F(HistorySaving, AfterARemovalTheFileIsWrittenWhole) {
  start(two_records);
  // Done on the list directly, so nothing is saved yet; the next record() finds the removal and
  // has to write the whole file.
  history.faults.remove(history.faults.begin());
  record("LNA:  Low Noise Amplifier fault");
  EXPECT_EQ(read(), two_records.substr(two_records.find('\n') + 1) + line("LNA:  Low Noise Amplifier fault"));
  EXPECT_EQ(appends, 0);
  EXPECT_EQ(rewrites, 1);
  record("DCM:  Dn Conv. Module");  // and then added to again
  EXPECT_EQ(appends, 1);
  // Two loaded, one removed and two recorded make three.
  EXPECT_EQ(history.faults.count(), 3u);
}

TEST_F(HistorySaving, RecordsThatCouldNotBeAddedGoTogetherAtTheNextSave) {
  start(two_records);
  // This outcome leaves the file as it was, so its end is still a good place to add to. The record
  // stays in the list as unsaved, and the next append carries both lines, which is why no rewrite
  // is expected.
  append_fails = platform::append_outcome::failed;
  record("LNA:  Low Noise Amplifier fault");
  EXPECT_EQ(history_message(history.file), "Fault history not saved (kept in memory): No space left on device");
  EXPECT_EQ(read(), two_records);
  append_fails.reset();
  record("DCM:  Dn Conv. Module");
  EXPECT_EQ(read(), two_records + line("LNA:  Low Noise Amplifier fault") + line("DCM:  Dn Conv. Module"));
  EXPECT_EQ(rewrites, 0);
  EXPECT_EQ(history_message(history.file), "");
}

TEST_F(HistorySaving, AnAdditionThatMayHaveLeftPartOfItselfIsMendedByAWholeRewrite) {
  start(two_records);
  append_fails = platform::append_outcome::failed_and_torn;
  record("LNA:  Low Noise Amplifier fault");
  // The replaced append wrote nothing, so the test itself leaves the part of a line. Adding after
  // it would join the next record to the fragment; the rewrite from the list removes it.
  std::ofstream(file.path, std::ios::app | std::ios::binary) << "12/01/26\t10:1";  // what it left
  append_fails.reset();
  record("DCM:  Dn Conv. Module");
  EXPECT_EQ(rewrites, 1);
  EXPECT_EQ(read(), two_records + line("LNA:  Low Noise Amplifier fault") + line("DCM:  Dn Conv. Module"));
}

TEST_F(HistorySaving, AFileNotAsLastWrittenIsNotAddedTo) {
  struct change_case {
    const char* name;
    std::function<void(const fs::path&)> change;
    std::string afterwards;  // tarvok.flt then; empty: as the list has it
    int rewrites;
    std::string message;
  };
  // A missing file or one of another length is written anew from the list, so the line added by
  // hand is lost. A link or a folder is left alone, with no rewrite, and the record stays in
  // memory with a message saying why.
  const std::vector<change_case> cases{
      {"removed", [](const fs::path& p) { fs::remove(p); }, "", 1, ""},
      {"edited to another length", [](const fs::path& p) { std::ofstream(p, std::ios::app) << "by hand\n"; }, "", 1, ""},
      {"replaced by a link",
       [](const fs::path& p) {
         fs::rename(p, p.parent_path() / "elsewhere");
         fs::create_symlink(p.parent_path() / "elsewhere", p);
       },
       "link", 0, "Fault history kept in memory: tarvok.flt is a symbolic link"},
      {"replaced by a folder",
       [](const fs::path& p) {
         fs::remove(p);
         fs::create_directory(p);
       },
       "folder", 0, "Fault history kept in memory: tarvok.flt is not a file"},
  };
  for (const change_case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier case may have left a folder or a link here. For a link this removes the link and
    // not its target, so "elsewhere" is removed separately, and a new history drops the records
    // and file state of that case.
    fs::remove_all(file.path);
    fs::remove(folder / "elsewhere");
    history = {};
    rewrites = 0;
    start(two_records);
    c.change(file.path);
    record("LNA:  Low Noise Amplifier fault");
    EXPECT_EQ(rewrites, c.rewrites);
    EXPECT_EQ(history_message(history.file), c.message);
    if (c.afterwards.empty()) {
      EXPECT_EQ(read(), two_records + line("LNA:  Low Noise Amplifier fault"));
    }
    if (c.afterwards == "link") {
      EXPECT_TRUE(fs::is_symlink(file.path));
      std::ifstream in(folder / "elsewhere");
      // The target must keep its two records: the new one may not be written through the link.
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), two_records);
    }
    if (c.afterwards == "folder") {
      EXPECT_TRUE(fs::is_directory(file.path));
    }
  }
}

}  // namespace
}  // namespace tarvok::faultlog
