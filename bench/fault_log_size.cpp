// What a long fault history costs: the real time of start-up (tarvok.flt read
// into the list) and of the fault log page's F5, F8 and Down, with 100,000
// stored faults next to an empty history; also the reading of the file
// alone, the recording of one new fault (added at the file's end) and the
// save after F8 (the file written whole), in real and in CPU time. The
// program runs on the virtual clock, so the start-up's own waits (question,
// splash) take no time.
//
//   fault_log_size [--runs N]
#include <time.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "count_option.h"
#include "faultlog/fault_log_file.h"
#include "faultlog/fault_recording.h"
#include "run/page_opening.h"
#include "platform/files/atomic_file.h"
#include "run/session.h"
#include "sample_stats.h"
#include "screens/fault_log_browsing.h"
#include "simulated_monitor.h"

namespace {

using namespace tarvok;
using steady = std::chrono::steady_clock;

constexpr int large_history = 100000;

std::string history_of(int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) {
    text += "12/01/26\t10:" + std::to_string(10 + n % 50) + ":00\tUnit " + (n % 2 == 0 ? "A" : "B") +
            "\tHPA:  High Power Amplifier fault\n";
  }
  return text;
}

template <typename Work>
double micros(Work&& work) {
  const steady::time_point from = steady::now();
  work();
  return std::chrono::duration<double, std::micro>(steady::now() - from).count();
}

double thread_cpu_micros() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Real and CPU time of the work.
template <typename Work>
void timed(std::vector<double>& real, std::vector<double>& cpu, Work&& work) {
  const double cpu_from = thread_cpu_micros();
  real.push_back(micros(work));
  cpu.push_back(thread_cpu_micros() - cpu_from);
}

struct figures {
  std::vector<double> start_up, start_up_cpu, f5, f8, down, read, record, record_cpu, rewrite, rewrite_cpu;
};

screens::fault_log_context context_of(run::session& m) {
  return {m.screen(), m.colours, m.pages[static_cast<std::size_t>(screens::page_index(screens::page_id::fault_log))]->title.of(m.redundant()), m.history.faults, m.fault_view};
}

void measure_once(const std::string& history, figures& out) {
  testing::simulated_monitor program;
  // Synced, as a history written long before is: the first record added must
  // not pay for putting the whole prepared file on the disk.
  if (platform::replace_file(program.folder() / "tarvok.flt", history)) throw std::runtime_error("cannot write tarvok.flt");
  std::optional<int> ended;
  timed(out.start_up, out.start_up_cpu, [&] { ended = program.start(); });
  if (ended) throw std::runtime_error("start-up ended the program: " + program.errors());
  run::session& m = program.program();
  const faultlog::history_file file = m.history_file();
  const state::new_fault fault{"Unit B", "LNA:  Low Noise Amplifier fault"};
  timed(out.record, out.record_cpu, [&] { faultlog::record_faults(m.history, {&fault, 1}, m.platform.clock, file); });
  out.f5.push_back(micros([&] { run::open_page(m, screens::page_id::fault_log); }));
  out.down.push_back(micros([&] { screens::select_older_fault(context_of(m)); }));
  out.f8.push_back(micros([&] { screens::clear_selected_fault(context_of(m)); }));
  timed(out.rewrite, out.rewrite_cpu, [&] { faultlog::save_changed_history(m.history, file, m.platform.clock); });
  if (m.history.file.failure) throw std::runtime_error("the history was not saved: " + m.history.file.failure->reason());
  faultlog::fault_list read_back;
  out.read.push_back(micros([&] { faultlog::read_fault_log(program.folder() / "tarvok.flt", read_back); }));
  if (read_back.count() != m.history.faults.count()) throw std::runtime_error("the file does not hold the list");
}

void print(const char* what, const std::vector<double>& us) {
  const bench::sample_summary s = bench::summarize(us);
  std::printf("  %-10s median %10.1f us   p90 %10.1f   min %10.1f   max %10.1f\n", what, s.median, s.p90, s.min, s.max);
}

void report(const char* name, const figures& f) {
  std::printf("%s\n", name);
  print("start-up", f.start_up);
  print("  its CPU", f.start_up_cpu);
  print("F5", f.f5);
  print("Down", f.down);
  print("F8", f.f8);
  print("file read", f.read);
  print("new fault", f.record);
  print("  its CPU", f.record_cpu);
  print("F8 saved", f.rewrite);
  print("  its CPU", f.rewrite_cpu);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = bench::count_option(argc, argv, "runs", 15);
  try {
    const std::string large = history_of(large_history);
    figures empty_figures;
    figures large_figures;
    for (int i = 0; i < runs; ++i) {
      measure_once("", empty_figures);
      measure_once(large, large_figures);
    }
    std::printf("fault history size, %d runs each (%zu bytes of tarvok.flt for %d faults)\n", runs, large.size(),
                large_history);
    report("no stored faults", empty_figures);
    report("100000 stored faults", large_figures);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "fault_log_size: " << e.what() << "\n";
    return 1;
  }
}
