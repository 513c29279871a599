// Whatever the page, the installation is watched or the program says it is
// not: the metrics file is written every cycle on every page, terminal mode
// included, so that a file that stops changing means the program has stopped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "operator_keys.h"
#include "simulated_monitor.h"

namespace tarvok::testing {
namespace {

namespace scan = platform::scan;

struct page_case {
  const char* name;
  std::vector<platform::dos_key> keys;  // from the status page
  const char* polling;                  // tarvok_polling meanwhile
};

std::string file_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program's writes of `file` counted into `writes`, each also shown to `seen` when given.
void count_writes(simulated_monitor& t, const std::filesystem::path& file, int& writes,
                  std::function<void(std::string_view)> seen = {}) {
  t.program().platform.replace_file = [&writes, file, seen](const std::filesystem::path& path, std::string_view text) {
    if (path == file) {
      ++writes;
      if (seen) seen(text);
    }
    return platform::replace_file(path, text);
  };
}

TEST(AlwaysWatching, TheMetricsFileIsWrittenEveryCycleOnEveryPage) {
  const std::vector<page_case> pages{
      {"status", {}, "1"},
      {"pre-select", {{true, scan::f1 + 1}}, "1"},
      {"comm/util", {{true, scan::f1 + 2}}, "1"},
      {"terminal mode", {{true, scan::f1 + 3}}, "0"},
      {"fault log", {{true, scan::f1 + 4}}, "1"},
      {"key definitions", {{true, scan::f1 + 3}, {true, scan::alt_k}}, "1"},
  };
  for (const page_case& page : pages) {
    SCOPED_TRACE(page.name);
    simulated_monitor t;
    const std::filesystem::path file = t.folder() / "tarvok.prom";
    t.program().metrics.settings = metrics::metrics_settings{file, "gs-1"};
    int writes = 0;
    count_writes(t, file, writes);
    ASSERT_FALSE(t.start().has_value()) << t.errors();
    t.run_for(1);
    for (const platform::dos_key& key : page.keys) {
      t.press(key);
      t.run_for(0.2);
    }
    t.run_for(1);
    const int before = writes;
    t.run_for(36.5);  // three cycles of 12 s
    EXPECT_GE(writes - before, 3);
    EXPECT_LE(writes - before, 6) << "not on every pass";
    EXPECT_NE(file_text(file).find("\ntarvok_polling{installation=\"gs-1\"} " + std::string(page.polling) + "\n"),
              std::string::npos);
  }
}

// A search holds the main loop for up to an hour; the file goes on being
// written, and says that nothing is polled.
TEST(AlwaysWatching, TheMetricsFileIsWrittenEveryCycleWhileASearchRuns) {
  monitor_options options = single_system();
  simulated_monitor t(options);
  const std::filesystem::path file = t.folder() / "tarvok.prom";
  t.program().metrics.settings = metrics::metrics_settings{file, "gs-1"};
  int writes = 0;
  count_writes(t, file, writes);
  ASSERT_FALSE(t.start().has_value()) << t.errors();
  t.run_for(12.5);
  t.control("silence A");  // the search finds nothing and goes on
  t.press({true, scan::f1 + 2});  // comm/util: unit A's Address is selected
  t.run_for(0.3);
  for (int i = 0; i < 3; ++i) t.press({true, scan::down});  // Acquire Comm?
  t.press({false, ' '});  // YES
  t.run_for(0.3);
  // On the virtual clock the whole search (about 58 minutes of probes, for a
  // device that never answers) runs within the next pass.
  const int before = writes;
  std::string during;
  count_writes(t, file, writes, [&](std::string_view text) {
    if (during.empty() && t.text_at(25, 2, 9) == "Searching") during = std::string(text);
  });
  t.press({false, 13});  // the search starts, once the poll outstanding has timed out
  t.run_for(5);
  ASSERT_EQ(t.text_at(10, 46, 6), "FAILED") << "the search ran to its end";
  EXPECT_GE(writes - before, 3475 / 12 - 1) << "a file every cycle of the search's time";
  EXPECT_NE(during.find("\ntarvok_polling{installation=\"gs-1\"} 0\n"), std::string::npos) << "and nothing polled";
}

}  // namespace
}  // namespace tarvok::testing
