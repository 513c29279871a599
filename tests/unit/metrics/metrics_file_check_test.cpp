/*
 * Checks which targets for the metrics file are refused because writing there would replace one of
 * the program's own files. The cases use a scratch folder that holds one such file and a link to
 * it.
 */
#include "metrics/metrics_file_check.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace tarvok::metrics {
namespace {

namespace fs = std::filesystem;

TEST(MetricsFileCheck, TheTerminalsOwnFilesAreRefusedByAnyPath) {
  std::string pattern = (fs::temp_directory_path() / "tarvok-check-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path work = pattern;
  fs::create_directory(work / "sub");
  std::ofstream(work / "tarvok.flt") << "history\n";
  fs::create_symlink(work / "tarvok.flt", work / "sub" / "link.prom");

  struct check_case {
    fs::path file;
    bool refused;
  };
  // Paths are judged by where they lead, through ".." and links, and tarvok.ini and tarvok.key are
  // refused though they do not exist here. The same name in another folder is accepted.
  const std::vector<check_case> cases{
      {work / "tarvok.flt", true},          {work / "sub" / ".." / "tarvok.ini", true},
      {work / "sub" / "link.prom", true},   {work / "tarvok.key", true},
      {work / "tarvok.prom", false},        {work / "sub" / "tarvok.flt", false},
      {work / "missing" / "tarvok.prom", false},
  };
  for (const check_case& c : cases) {
    SCOPED_TRACE(c.file.string());
    const auto refusal = refuse_metrics_file(c.file, work);
    EXPECT_EQ(refusal.has_value(), c.refused);
    if (refusal) {
      EXPECT_EQ(refusal->find("--metrics would replace tarvok."), 0u);
    }
  }
  fs::remove_all(work);
}

}  // namespace
}  // namespace tarvok::metrics
