// No option that names a file to write may reach a file the terminal keeps,
// whichever other options stand beside it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "setup/kept_file_check.h"
#include "shell/command_line.h"
#include "unit/scratch_folder.h"

namespace tarvok::shell {
namespace {

// Runs whole command lines through parse_command_line, files_written and refuse_kept_files against
// a scratch folder with three kept files in it. Each case pairs arguments with the option that the
// refusal must begin with, and the table is filled anew for every kept file because its arguments
// hold that file's full path.
struct option_case {
  const char* name;
  std::vector<std::string> arguments;  // "KEPT" stands for a kept file of the folder
  const char* refused;                 // the option the refusal names; null: none
};

TEST(WrittenFiles, EveryFileOptionIsCheckedWhateverStandsBesideIt) {
  testing::scratch_folder folder("tarvok-written");
  for (const char* kept : {"tarvok.ini", "tarvok.flt", "tarvok.key"}) std::ofstream(folder.path() / kept) << "x";
  for (const char* kept : {"tarvok.ini", "tarvok.flt", "tarvok.key"}) {
    const std::string k = (folder.path() / kept).string();
    const std::string fine = (folder.path() / "line.log").string();
    const std::string prom = (folder.path() / "t.prom").string();
    const std::vector<option_case> cases = {
        {"trace alone", {"--trace", k}, "--trace"},
        {"metrics alone", {"--metrics", k}, "--metrics"},
        {"trace kept, metrics fine", {"--trace", k, "--metrics", prom}, "--trace"},
        {"metrics kept, trace fine", {"--trace", fine, "--metrics", k}, "--metrics"},
        {"metrics first, trace kept", {"--metrics", prom, "--trace", k}, "--trace"},
        {"both fine", {"--trace", fine, "--metrics", prom}, nullptr},
        {"demo with a kept trace", {"--demo", "--metrics", prom, "--trace=" + k}, "--trace"},
    };
    for (const option_case& c : cases) {
      SCOPED_TRACE(std::string(kept) + ": " + c.name);
      const command_line options = parse_command_line(c.arguments);
      // A kept path is no parse error: the options come through, and the refusal is left to the
      // check that follows.
      ASSERT_NE(options.what, command_line::action::error) << options.error;
      const auto refused = setup::refuse_kept_files(files_written(options), {folder.path()});
      if (c.refused == nullptr) {
        // The message reads refused only when the expectation fails, so the optional holds a value
        // by then.
        EXPECT_FALSE(refused.has_value()) << *refused;
      } else {
        // Ends the test here if nothing was refused, as the next two lines dereference the
        // optional.
        ASSERT_TRUE(refused.has_value());
        EXPECT_TRUE(refused->starts_with(c.refused)) << *refused;
        EXPECT_NE(refused->find(kept), std::string::npos) << *refused;
      }
    }
  }
}

}  // namespace
}  // namespace tarvok::shell
