#include "setup/kept_file_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "unit/scratch_folder.h"

namespace tarvok::setup {
namespace {

namespace fs = std::filesystem;

class KeptFileCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(work / "app" / "sub");
    fs::create_directory(work / "started");
  }
  fs::path app() const { return work / "app"; }
  testing::scratch_folder scratch{"tarvok-check"};
  const fs::path& work = scratch.path();
};

struct check_case {
  fs::path file;
  bool refused;
};

// Every road to one of the kept files is refused, for either option; files
// beside them, or of the same name in another folder, are not.
TEST_F(KeptFileCheck, TheTerminalsOwnFilesAreRefusedByAnyPath) {
  std::ofstream(app() / "tarvok.flt") << "history\n";
  std::ofstream(app() / "tarvok.key") << "macros\n";
  fs::create_symlink(app() / "tarvok.flt", app() / "sub" / "link.log");
  fs::create_hard_link(app() / "tarvok.flt", app() / "sub" / "hard.log");
  fs::create_hard_link(app() / "tarvok.key", work / "started" / "keys.log");
  fs::create_symlink(app(), work / "app-link");

  const fs::path current = fs::current_path();
  fs::current_path(app() / "sub");
  const std::vector<check_case> cases{
      {app() / "tarvok.flt", true},
      {"../tarvok.flt", true},
      {"./../tarvok.ini", true},  // not there yet: the program is about to make it
      {app() / "sub" / ".." / "tarvok.ini", true},
      {work / "app-link" / "tarvok.flt", true},
      {"link.log", true},
      {"hard.log", true},
      {work / "started" / "keys.log", true},
      {app() / "tarvok.key", true},
      {"../tarvok.audit", true},
      {app() / "tarvok.tokens", true},
      {app() / "tarvok.prom", false},
      {"tarvok.flt", false},  // of the folder it was started in, which is not one of the folders here
      {app() / "missing" / "tarvok.prom", false},
  };
  for (const char* option : {"--trace", "--metrics"}) {
    for (const check_case& c : cases) {
      SCOPED_TRACE(std::string(option) + " " + c.file.string());
      const auto refusal = refuse_kept_file(option, c.file, {app()});
      EXPECT_EQ(refusal.has_value(), c.refused);
      if (refusal) {
        EXPECT_EQ(refusal->rfind(std::string(option) + " would write into tarvok.", 0), 0u) << *refusal;
      }
    }
  }
  fs::current_path(current);
}

// The demo works in a folder of its own; the folder it was started in may be
// an installation's, and its files are kept as well.
TEST_F(KeptFileCheck, EveryFolderGivenIsLookedAt) {
  std::ofstream(work / "started" / "tarvok.flt") << "the installation's history\n";
  EXPECT_EQ(refuse_kept_file("--trace", work / "started" / "tarvok.flt", {app(), work / "started"}),
            "--trace would write into tarvok.flt; name another file");
  EXPECT_EQ(refuse_kept_file("--trace", work / "started" / "tarvok.flt", {app()}), std::nullopt);
}

}  // namespace
}  // namespace tarvok::setup
