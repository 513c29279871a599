// The work of steady polling, for a profiler: the program in the harness with
// the curses renderer on a pseudo-terminal, two cycles to settle, then N
// quiet 12-second cycles. Under callgrind only those N cycles are collected
// (bench/poll_profile.sh); outside it the program just runs them.
//
//   poll_cycle_profile [--cycles N]   (10 by default)
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "count_option.h"
#include "rendered_monitor.h"

namespace {

using namespace tarvok;

struct present_counter {
  long presents = 0;
  long changed_frames = 0;  // presents that found the model's generation moved
  std::uint64_t last_generation = 0;

  void after_present(const platform::Screen& screen) {
    ++presents;
    if (screen.generation() != last_generation) ++changed_frames;
    last_generation = screen.generation();
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int cycles = bench::count_option(argc, argv, "cycles", 10);
  present_counter counter;
  bench::rendered_monitor rig({.after = [&counter](const platform::Screen& s) { counter.after_present(s); }});
  try {
    rig.start();
    rig.settle();
    testing::simulated_monitor& t = rig.program();
    const platform::Time cycle = bench::poll_cycle();
    const long presents_before = counter.presents;
    const long changed_before = counter.changed_frames;
    const std::size_t frames_before = t.frames().size();

    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_TOGGLE_COLLECT;
    t.run_until(t.now() + cycles * cycle);
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_STOP_INSTRUMENTATION;

    std::printf("%d steady cycles: %zu frames sent, %ld presents, %ld of them with a changed model\n", cycles,
                t.frames().size() - frames_before, counter.presents - presents_before,
                counter.changed_frames - changed_before);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "poll_cycle_profile: " << e.what() << "\n";
    return 1;
  }
}
