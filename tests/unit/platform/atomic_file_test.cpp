/*
 * Checks the replacement of a file by way of a temporary one, and the removal of a temporary that
 * an earlier run left behind. Failures are compared by the step that failed and by errno. The
 * fixture gives each test a scratch folder, over which one test mounts a small file system.
 */
#include "platform/files/atomic_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/mount.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tarvok::platform {
namespace {

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tarvok-atomic-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    file = folder / "tarvok.flt";
  }
  void TearDown() override {
    // Has to come before remove_all, which cannot delete a folder that is a mount point.
    // MNT_DETACH takes the mount away even if something in it is still open.
    if (mounted) ::umount2(folder.c_str(), MNT_DETACH);
    fs::remove_all(folder);
  }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path folder;
  fs::path file;
  // Set only after a successful mount, so that TearDown leaves the folder alone otherwise.
  bool mounted = false;
};

TEST_F(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporary) {
  std::ofstream(file) << "old contents that are longer than the new\n";
  EXPECT_EQ(replace_file(file, "new\n"), std::nullopt);
  EXPECT_EQ(read(file), "new\n");
  EXPECT_FALSE(fs::exists(temporary_path(file)));
}

TEST_F(AtomicFile, ALinkInTheTemporarysPlaceIsNotFollowed) {
  const fs::path elsewhere = folder / "elsewhere";
  std::ofstream(elsewhere) << "not ours\n";
  fs::create_symlink(elsewhere, temporary_path(file));
  const auto failure = replace_file(file, "new\n");
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->at, file_error::step::create);
  // ELOOP is what open reports when O_NOFOLLOW meets a link; an exclusive create would give EEXIST
  // instead.
  EXPECT_EQ(failure->error, ELOOP);
  EXPECT_EQ(read(elsewhere), "not ours\n");

  remove_stale_temporary(file);  // the link goes, not what it points to
  EXPECT_FALSE(fs::is_symlink(temporary_path(file)));
  EXPECT_EQ(read(elsewhere), "not ours\n");
}

TEST_F(AtomicFile, StaleTemporaryIsRemovedAndNoneIsNoError) {
  std::ofstream(temporary_path(file)) << "01/02/99\t12:0";  // cut short by a kill
  remove_stale_temporary(file);
  EXPECT_FALSE(fs::exists(temporary_path(file)));
  // The second call finds nothing to remove and must pass quietly.
  remove_stale_temporary(file);
  EXPECT_FALSE(fs::exists(temporary_path(file)));
}

// On a real full file system where the test may mount one (root in a
// container that allows it); the same failure is simulated elsewhere.
TEST_F(AtomicFile, FullFileSystemKeepsTheOldFileAndSaysWhy) {
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16k") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
  mounted = true;
  ASSERT_EQ(replace_file(file, "old\n"), std::nullopt);
  // 64 KiB cannot fit into the 16 KiB file system, so the write fails after the temporary was
  // created. The old file is in the same file system and must outlive that.
  const auto failure = replace_file(file, std::string(64 * 1024, 'x'));
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->at, file_error::step::write);
  EXPECT_EQ(failure->error, ENOSPC);
  EXPECT_EQ(failure->reason(), "No space left on device");
  EXPECT_EQ(read(file), "old\n");
  EXPECT_FALSE(fs::exists(temporary_path(file)));
  EXPECT_EQ(replace_file(file, "after\n"), std::nullopt);  // space is back once the temporary went
  EXPECT_EQ(read(file), "after\n");
}

}  // namespace
}  // namespace tarvok::platform
