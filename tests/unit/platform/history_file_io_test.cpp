// The file operations the fault history stands on: reading in pieces, adding
// at the end, moving aside. None follows a link, none hangs on a FIFO, none
// replaces what it must not.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/files/appending_file.h"
#include "platform/files/file_reading.h"
#include "platform/files/keeping_aside.h"

namespace tarvok::platform {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh folder of its own, so that a link or FIFO made by one cannot meet
// another. `file` is only a name in that folder until a test writes it.
class HistoryFileIo : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp() writes the name it picked over the X characters, so the pattern has to be a
    // writable string, and `folder` is taken from it only after the call.
    std::string pattern = (fs::temp_directory_path() / "tarvok-file-io-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    file = folder / "tarvok.flt";
  }
  void TearDown() override { fs::remove_all(folder); }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // What reading `path` gives, or how it failed.
  static std::string read_in_pieces(const fs::path& path, std::optional<read_failure>& failure) {
    std::string bytes;
    // A string_view owns nothing, so each piece is copied while the callback runs. Assigning
    // `failure` anew lets a test use one variable for several readings.
    failure = read_file_in_pieces(path, [&](std::string_view piece) {
      bytes.append(piece);
      return true;
    });
    return bytes;
  }
  fs::path folder;
  fs::path file;
};

TEST_F(HistoryFileIo, ReadingTakesAFileWholeAndRefusesWhatIsNoRegularFile) {
  const std::string long_text(200000, 'r');
  std::ofstream(file) << long_text;
  std::optional<read_failure> failure;
  EXPECT_EQ(read_in_pieces(file, failure), long_text);
  EXPECT_FALSE(failure);

  const fs::path link = folder / "link";
  fs::create_symlink(file, link);
  read_in_pieces(link, failure);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->at, read_failure::step::open);
  // ELOOP is what open() reports for a symbolic link under O_NOFOLLOW. The target was read without
  // trouble just before, so only the link itself can be the reason.
  EXPECT_EQ(failure->error, ELOOP);

  const fs::path fifo = folder / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  read_in_pieces(fifo, failure);  // returns at once: nothing writes to it
  ASSERT_TRUE(failure);
  // Unlike the link, a FIFO and a folder can be opened for reading, so they are turned away at a
  // later step than `open`.
  EXPECT_EQ(failure->at, read_failure::step::not_a_file);

  read_in_pieces(folder, failure);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->at, read_failure::step::not_a_file);
}

TEST_F(HistoryFileIo, AddingGoesOnlyOntoTheFileAsLastWritten) {
  std::ofstream(file) << "one\n";
  // 4 is the length of "one\n", the size the file must still have. Afterwards it holds 8 bytes,
  // the size the link row below gives, so that there the link alone is at fault.
  EXPECT_EQ(append_to_file(file, "two\n", 4).outcome, append_outcome::appended);
  EXPECT_EQ(read(file), "one\ntwo\n");

  struct differs_case {
    const char* name;
    fs::path path;
    std::uintmax_t size;
    int error;
  };
  const fs::path fifo = folder / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink(file, folder / "link");
  const std::vector<differs_case> cases{
      {"another length", file, 4, 0},
      {"missing", folder / "missing", 0, ENOENT},
      {"a link", folder / "link", 8, ELOOP},
      {"a folder", folder, 0, EISDIR},
      {"a FIFO nobody reads", fifo, 0, EISDIR},
  };
  for (const differs_case& c : cases) {
    SCOPED_TRACE(c.name);
    // With another length no system call has failed, so the error is 0.
    const append_result r = append_to_file(c.path, "three\n", c.size);
    EXPECT_EQ(r.outcome, append_outcome::file_differs);
    EXPECT_EQ(r.failure.error, c.error);
  }
  EXPECT_EQ(read(file), "one\ntwo\n");
  // Size 0 would fit a newly created empty file, so this shows that adding does not create one.
  EXPECT_FALSE(fs::exists(folder / "missing"));
}

TEST_F(HistoryFileIo, MovingAsideNeverReplacesAFile) {
  std::ofstream(file) << "damaged\n";
  const fs::path aside = folder / "aside";
  std::ofstream(aside) << "kept before\n";
  // A plain rename() would replace the target silently. Here a taken name gives the errno value as
  // the result, and both files keep their contents.
  EXPECT_EQ(rename_without_replacing(file, aside), EEXIST);
  EXPECT_EQ(read(aside), "kept before\n");
  EXPECT_EQ(read(file), "damaged\n");
  EXPECT_EQ(rename_without_replacing(file, folder / "aside-2"), 0);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(read(folder / "aside-2"), "damaged\n");
}

}  // namespace
}  // namespace tarvok::platform
