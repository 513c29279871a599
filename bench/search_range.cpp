// Real time of a communication search over the whole range on the virtual
// clock: every address at every rate with nothing answering, about an hour
// of line time. The goal is well under a second.
//
//   search_range [--runs N]
#include <chrono>
#include <cstdio>
#include <vector>

#include "count_option.h"
#include "input/field_editing.h"
#include "run/layer_contexts.h"
#include "sample_stats.h"
#include "search/communication_search.h"
#include "simulated_monitor.h"

namespace {

using namespace tarvok;
using steady = std::chrono::steady_clock;

struct run_figures {
  double real_s;
  double virtual_s;
  std::size_t frames;
};

run_figures search_once() {
  testing::simulated_monitor t(testing::single_system());
  t.start();
  t.control("silence A");
  t.run_for(1);
  const platform::Time virtual_start = t.now();
  const std::size_t frames_before = t.frames().size();
  input::begin_edit(t.program().edit, t.program().pos.selected_unit);
  const steady::time_point start = steady::now();
  search::acquire_transceiver(run::search_parts(t.program()).context());
  const double real_s = std::chrono::duration<double>(steady::now() - start).count();
  return {real_s, testing::seconds_between(virtual_start, t.now()), t.frames().size() - frames_before};
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = bench::count_option(argc, argv, "runs", 5);
  std::vector<double> real;
  for (int i = 0; i < runs; ++i) {
    const run_figures f = search_once();
    std::printf("run %d: %.3f s real for %.0f s of line time, %zu probes\n", i + 1, f.real_s, f.virtual_s, f.frames);
    real.push_back(f.real_s);
  }
  const bench::sample_summary s = bench::summarize(real);
  std::printf("whole-range search, real time: median %.3f s, min %.3f s, max %.3f s (%zu runs)\n", s.median, s.min,
              s.max, s.count);
  return 0;
}
