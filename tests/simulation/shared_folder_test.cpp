// One program per working folder: a second one is refused before it touches
// the screen or a file, and the first keeps every record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "simulated_monitor.h"

namespace tarvok::testing {
namespace {

int lines_in(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

monitor_options in_folder_of(const simulated_monitor& first) {
  monitor_options options;
  options.folder = first.folder();
  options.write_ini = false;
  return options;
}

TEST(SharedFolder, SecondProgramIsRefusedAndTheFirstKeepsItsHistory) {
  simulated_monitor first;
  ASSERT_FALSE(first.start().has_value()) << first.errors();
  first.control("fault A HPA on");
  first.run_for(12.5);
  ASSERT_EQ(lines_in(first.read_file("tarvok.flt")), 1);

  simulated_monitor second(in_folder_of(first));
  EXPECT_EQ(second.start(), 1);
  // The holder is named: here the test program itself holds the first lock.
  const std::string said = second.errors();
  EXPECT_TRUE(said.starts_with("<3>tarvok: another tarvok is already running in " + first.folder().string() + " (pid " +
                               std::to_string(::getpid()) + ": "))
      << said;
  EXPECT_TRUE(said.ends_with("; one program per folder, so that neither loses the other's fault history)\n")) << said;
  EXPECT_NE(second.display().current_mode(), platform::video_mode_colour);  // the screen was never taken
  EXPECT_TRUE(second.frames().empty());

  first.control("fault B LNA on");
  first.run_for(12);
  EXPECT_EQ(first.stop(), 0);
  const std::string history = first.read_file("tarvok.flt");
  EXPECT_EQ(lines_in(history), 2) << history;

  // Once the first has ended, the folder is free, and its history is all there.
  simulated_monitor third(in_folder_of(first));
  ASSERT_FALSE(third.start().has_value()) << third.errors();
  EXPECT_EQ(third.program().history.faults.count(), 2u);
  EXPECT_EQ(third.stop(), 0);
  EXPECT_EQ(third.read_file("tarvok.flt"), history);
}

}  // namespace
}  // namespace tarvok::testing
