// When a port silent for whole poll cycles is let go and opened again from its name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/line_silence.h"

namespace tarvok::link {
namespace {

using platform::reopening_reach;

// One character a cycle: s frames out and no answer, a an answer heard, q no frame sent,
// g the port gone (being reopened) in it. The verdicts: R let go and reopen, . keep.
std::string verdicts(const std::string& cycles, reopening_reach reach) {
  line_silence silence;
  std::uint64_t frames = 0;
  std::string result;
  for (const char cycle : cycles) {
    if (cycle != 'q') frames += 3;
    if (cycle == 'a') ++silence.answers_heard;
    if (cycle == 'g') port_gone(silence);
    result += reopen_after_cycle(silence, frames, [reach] { return reach; }) ? 'R' : '.';
  }
  return result;
}

TEST(LinkLineSilence, ThreeWholeSilentCyclesLetThePortGoWhereReopeningCanReachSomethingNew) {
  struct row {
    const char* what;
    reopening_reach reach;
    std::string cycles;
    std::string expected;
  };
  const std::vector<row> rows = {
      {"a link moved: followed after every three", reopening_reach::another_line, "sssssss", "..R..R."},
      {"the same pty: kept", reopening_reach::nothing_new, "ssssssss", "........"},
      {"the same tty: once until something answers", reopening_reach::same_device, "ssssssasss", "..R......R"},
      {"an answer starts the count again", reopening_reach::another_line, "ssassss", ".....R."},
      {"a cycle without frames neither counts nor clears", reopening_reach::another_line, "ssqs", "...R"},
      {"a cycle with the port gone is not whole", reopening_reach::another_line, "ssgsss", ".....R"},
  };
  for (const row& r : rows) EXPECT_EQ(verdicts(r.cycles, r.reach), r.expected) << r.what;
}

}  // namespace
}  // namespace tarvok::link
