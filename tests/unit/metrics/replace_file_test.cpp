/*
 * Checks that replacing the metrics file swaps in the whole new text, or else gives the system's
 * reason and keeps the old file. Each test works in its own scratch folder, made in SetUp and
 * removed in TearDown.
 */
#include "metrics/replace_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tarvok::metrics {
namespace {

namespace fs = std::filesystem;

class MetricsReplaceFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tarvok-replace-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters, so the string must be writable and is
    // read only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }
  static std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path folder;
};

TEST_F(MetricsReplaceFile, NewTextReplacesTheOldAndNoTemporaryStays) {
  const fs::path file = folder / "tarvok.prom";
  ASSERT_EQ(replace_file(file, "a 1\nb 2\n"), std::nullopt);
  // Shorter than the first text, so a leftover "b 2" would show.
  ASSERT_EQ(replace_file(file, "a 3\n"), std::nullopt);
  EXPECT_EQ(contents(file), "a 3\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(MetricsReplaceFile, FailureSaysWhyAndLeavesTheOldFile) {
  const fs::path file = folder / "tarvok.prom";
  ASSERT_EQ(replace_file(file, "old 1\n"), std::nullopt);
  // A folder under the temporary file's name makes opening it for writing fail, even for root,
  // whom permissions would not stop.
  fs::create_directory(folder / "tarvok.prom.tmp");  // the temporary file cannot be made
  EXPECT_EQ(replace_file(file, "new 2\n"), "Is a directory");
  EXPECT_EQ(contents(file), "old 1\n");

  EXPECT_EQ(replace_file(folder / "missing" / "tarvok.prom", "x 1\n"), "No such file or directory");
  EXPECT_FALSE(fs::exists(folder / "missing"));
}

}  // namespace
}  // namespace tarvok::metrics
