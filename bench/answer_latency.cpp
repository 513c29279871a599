// Answer-to-screen latency: the real time from the delivery of an answer's
// last character ("]") to the moment the screen model holds the changed value
// and the curses renderer has written it to the terminal. The program runs on
// the virtual clock, so only the work between those two moments is timed.
//
//   answer_latency [--samples N]
//
// Each sample changes unit A's UCA at the device, then steps the line one
// answer character at a time until the status screen shows the new value.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "count_option.h"
#include "rendered_monitor.h"
#include "sample_stats.h"

namespace {

using namespace tarvok;
using steady = std::chrono::steady_clock;

// Unit A's UCA on the status screen.
constexpr int watched_row = 9;
constexpr int watched_col = 34;
constexpr int cycles_per_sample_limit = 3;

struct latency_probe {
  std::string expected;                  // the text the next sample waits for
  std::optional<steady::time_point> answer_at;  // "]" delivered, not yet presented
  std::optional<steady::time_point> present_from;
  std::vector<double> total_us;    // "]" to presented
  std::vector<double> present_us;  // of which inside present()
  int answers_seen = 0;

  bool shows_expected(const platform::Screen& screen) const {
    return screen.text_at(watched_row, watched_col, static_cast<int>(expected.size())) == expected;
  }
  void before_present(const platform::Screen&) {
    if (answer_at) present_from = steady::now();
  }
  // The first present after "]" shows everything that answer changed.
  void after_present(const platform::Screen& screen) {
    if (!answer_at) return;
    const steady::time_point presented = steady::now();
    if (!expected.empty() && shows_expected(screen)) {
      total_us.push_back(std::chrono::duration<double, std::micro>(presented - *answer_at).count());
      present_us.push_back(std::chrono::duration<double, std::micro>(presented - *present_from).count());
      expected.clear();
    }
    answer_at.reset();
  }
};

// 11.0, 11.1, ... 15.9, 11.0: each differs from the one before and from the default 10.5.
std::string uca_value(int sample) {
  const int tenths = 110 + sample % 50;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// Moves virtual time to the next answer character (or a few ms on when none
// is under way: a frame's answer starts at least the turnaround later) and
// tells whether that step delivered a "]".
bool step_to_next_character(testing::simulated_monitor& t) {
  const platform::Time floor = t.now() + std::chrono::microseconds(1);
  const std::optional<platform::Time> next = t.installation().next_output_time();
  const platform::Time target = next ? std::max(*next, floor) : t.now() + std::chrono::milliseconds(5);
  const std::size_t before = t.line().received.size();
  t.run_until(target);
  const auto& received = t.line().received;
  return received.size() > before && received.back().byte == ']';
}

bool take_sample(bench::rendered_monitor& rig, latency_probe& probe, int sample) {
  testing::simulated_monitor& t = rig.program();
  probe.expected = uca_value(sample);
  const std::string reply = t.control("set A UCA " + probe.expected);
  if (reply.rfind("error", 0) == 0) throw std::runtime_error("the simulator refused the change: " + reply);
  const platform::Time give_up = t.now() + bench::poll_cycle() * cycles_per_sample_limit;
  while (!probe.expected.empty() && t.now() < give_up && !t.ended()) {
    if (step_to_next_character(t)) {
      ++probe.answers_seen;
      probe.answer_at = steady::now();
    }
  }
  rig.terminal().take(std::chrono::milliseconds(0));  // keeps the captured bytes from piling up
  return probe.expected.empty();
}


void print_summary(const char* what, const std::vector<double>& us) {
  const bench::sample_summary s = bench::summarize(us);
  std::printf("%-28s median %8.1f us   p90 %8.1f   p99 %8.1f   min %8.1f   max %8.1f\n", what, s.median, s.p90,
              s.p99, s.min, s.max);
}

}  // namespace

int main(int argc, char** argv) {
  const int samples = bench::count_option(argc, argv, "samples", 200);
  latency_probe probe;
  bench::rendered_monitor rig({[&probe](const platform::Screen& s) { probe.before_present(s); },
                               [&probe](const platform::Screen& s) { probe.after_present(s); }});
  try {
    rig.start();
    rig.settle();
    rig.terminal().take(std::chrono::milliseconds(50));
    int missed = 0;
    for (int i = 0; i < samples; ++i) {
      if (!take_sample(rig, probe, i)) ++missed;
    }
    std::printf("answer-to-screen latency, %d changes of unit A's UCA at 19200 baud (%d answers stepped, %d missed)\n",
                samples, probe.answers_seen, missed);
    print_summary("\"]\" to presented:", probe.total_us);
    print_summary("  of which in present():", probe.present_us);
    std::printf("goal: median under 1000 us; median is %.2f x the goal\n", bench::summarize(probe.total_us).median / 1000);
    return missed == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "answer_latency: " << e.what() << "\n";
    return 1;
  }
}
