// What --metrics costs: the bytes written per poll cycle, and the time of one
// write, split into building the text and replacing the file (the program's
// atomic writer: write, fsync, rename, folder fsync) on the file system of the
// temporary folder. The program runs in the harness on the virtual clock; only
// the metrics work is timed, in real time and in this thread's CPU time (the
// fsyncs' wait for the disk is not CPU).
//
//   metrics_cost [--samples N]   (N writes timed per installation, 200 by default)
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "count_option.h"
#include "metrics/exposition.h"
#include "metrics/publish_metrics.h"
#include "sample_stats.h"
#include "shell/metrics_writing.h"
#include "shell/view_refresh.h"
#include "simulated_monitor.h"

namespace {

using namespace tarvok;

constexpr double cycle_seconds = 12;

double thread_cpu_us() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

double wall_us() {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct timed {
  std::vector<double> wall;
  std::vector<double> cpu;

  template <class Work>
  void sample(Work work) {
    const double w0 = wall_us();
    const double c0 = thread_cpu_us();
    work();
    cpu.push_back(thread_cpu_us() - c0);
    wall.push_back(wall_us() - w0);
  }
};

void print_line(const char* what, const timed& t) {
  const bench::sample_summary wall = bench::summarize(t.wall);
  const bench::sample_summary cpu = bench::summarize(t.cpu);
  std::printf("  %-42s median %8.1f us (p90 %8.1f)   CPU median %7.1f us (p90 %7.1f)\n", what, wall.median,
              wall.p90, cpu.median, cpu.p90);
}

void measure(const char* name, testing::monitor_options options, int samples) {
  testing::simulated_monitor t(options);
  const std::filesystem::path file = t.folder() / "tarvok.prom";
  t.program().metrics.settings = metrics::metrics_settings{file, "bench"};
  if (t.start()) {
    std::printf("%s: the program ended at start-up\n", name);
    return;
  }
  t.run_for(2 * cycle_seconds + 0.5);  // settled: every value known

  // Quiet cycles: one write each, at the cycle's end.
  std::vector<double> bytes;
  for (int cycle = 0; cycle < 5; ++cycle) {
    t.run_for(cycle_seconds);
    bytes.push_back(static_cast<double>(std::filesystem::file_size(file)));
  }

  run::session& m = t.program();
  timed text;
  timed write;
  std::size_t length = 0;
  for (int i = 0; i < samples; ++i) {
    text.sample([&] {
      shell::refresh_view(m);  // the view the text is made from, as every write makes it
      length += shell::exposition_now(m, m.metrics.settings->installation).size();
    });
    write.sample([&] { shell::write_metrics(m); });
  }

  const std::string last = t.read_file("tarvok.prom");
  std::printf("%s installation: %.0f bytes written per quiet 12-s cycle (one file; median of 5 cycles), %ld lines\n",
              name, bench::summarize(bytes).median, static_cast<long>(std::count(last.begin(), last.end(), '\n')));
  print_line("building the text", text);
  print_line("whole write (text, replace_file)", write);
  if (length == 0) std::printf("  (no text built)\n");
}

}  // namespace

int main(int argc, char** argv) {
  const int samples = bench::count_option(argc, argv, "samples", 200);
  measure("redundant", {}, samples);
  measure("single", testing::single_system(), samples);
  return 0;
}
