// Bytes written to the terminal in one 12-second poll cycle in which no value
// changed: the program in the harness on the virtual clock, drawn by curses on
// a pseudo-terminal and presented before every wait, as the real program is.
// After two cycles to settle, every present of the third is taken apart: what
// changed in the screen model, and what the bytes it cost were.
//
//   terminal_bytes [--cycles N]   (N measured cycles, 1 by default; the figure is their median)
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "count_option.h"
#include "rendered_monitor.h"
#include "sample_stats.h"
#include "terminal_bytes_kinds.h"

namespace {

using namespace tarvok;

constexpr auto settle_quiet = std::chrono::milliseconds(100);
constexpr auto present_quiet = std::chrono::milliseconds(3);  // a present's bytes reach the master well within it
constexpr int polling_marker_row = 24;

// A copy of what the screen model held at one present. The model is changed in place, so without a
// copy there would be nothing to compare the next present with.
struct model_frame {
  std::array<platform::Cell, platform::screen_rows * platform::screen_columns> cells{};
  bool cursor_on = false;
  platform::TextPosition cursor{};
  std::uint64_t generation = 0;

  static model_frame of(const platform::Screen& s) {
    model_frame f;
    for (int row = 1; row <= platform::screen_rows; ++row) {
      for (int col = 1; col <= platform::screen_columns; ++col) f.cells[index(row, col)] = s.cell(row, col);
    }
    f.cursor_on = s.cursor_displayed();
    f.cursor = s.cursor_absolute();
    f.generation = s.generation();
    return f;
  }
  // Rows and columns count from 1, the array from 0: on 80 columns, row 2, column 1 is cell 80.
  static std::size_t index(int row, int col) {
    return static_cast<std::size_t>((row - 1) * platform::screen_columns + (col - 1));
  }
};

// One present that found the model changed.
struct present_event {
  double at = 0;  // seconds into the measured cycle
  // Also the key under which print_breakdown adds up the presents, so equal changes must give
  // equal text.
  std::string cause;
  std::string bytes;
};

// What differs between two frames, in words.
std::string cause_of(const model_frame& before, const model_frame& after) {
  // An ordered map lists the rows from top to bottom, so the same set of changes gives the same
  // words each time.
  std::map<int, int> changed_per_row;
  for (int row = 1; row <= platform::screen_rows; ++row) {
    for (int col = 1; col <= platform::screen_columns; ++col) {
      const std::size_t i = model_frame::index(row, col);
      if (before.cells[i] != after.cells[i]) ++changed_per_row[row];
    }
  }
  std::string cause;
  // Joins the parts with a plus: three changed cells in row 9 and a cursor switched on give "row 9
  // (3 cells) + cursor blink on".
  const auto add = [&cause](const std::string& part) { cause += (cause.empty() ? "" : " + ") + part; };
  for (const auto& [row, count] : changed_per_row) {
    add(row == polling_marker_row ? "polling marker (row 24, " + std::to_string(count) + " cells)"
                                  : "row " + std::to_string(row) + " (" + std::to_string(count) + " cells)");
  }
  if (before.cursor_on != after.cursor_on) add(after.cursor_on ? "cursor blink on" : "cursor blink off");
  if (before.cursor != after.cursor) add("cursor moved");
  // Reached when the generation moved although cells, cursor state and cursor position all compare
  // equal.
  return cause.empty() ? "model touched, nothing changed" : cause;
}

// Called after every present from the first drawing on, but it notes events only while recording
// is set. The terminal and program pointers are used only then, so they may be filled in once the
// rig exists.
struct cycle_recorder {
  bench::pty_terminal* terminal = nullptr;
  platform::Time cycle_start{};
  const testing::simulated_monitor* program = nullptr;
  bool recording = false;
  model_frame last;
  std::vector<present_event> events;

  void after_present(const platform::Screen& screen) {
    if (screen.generation() == last.generation) return;  // present wrote nothing
    model_frame now = model_frame::of(screen);
    if (recording) {
      // Virtual time, so the real milliseconds spent waiting for the bytes below do not shift it.
      const double at = std::chrono::duration<double>(program->now() - cycle_start).count();
      // The program stands still inside this callback while take() waits for the terminal to fall
      // quiet, which keeps one present's bytes apart from the next one's.
      events.push_back({at, cause_of(last, now), terminal->take(present_quiet)});
    }
    // Kept up to date outside recording too, so the first recorded present is compared with the
    // frame just before it and not with an old one.
    last = now;
  }
};


void print_events(const std::vector<present_event>& events) {
  for (const present_event& e : events) {
    std::printf("  %7.3f s  %4zu bytes  %-52s %s\n", e.at, e.bytes.size(), e.cause.c_str(),
                bench::visible_bytes(e.bytes).c_str());
  }
}

// Groups the presents by cause and sorts their bytes by kind. Unattributed bytes belong to no
// event, so they get a line of their own and are not in the counts by kind.
void print_breakdown(const std::vector<present_event>& events, std::size_t unattributed) {
  std::map<std::string, std::pair<int, std::size_t>> by_cause;
  bench::byte_kinds kinds;
  for (const present_event& e : events) {
    // The first use of a cause creates its entry with both counts at zero.
    auto& [count, bytes] = by_cause[e.cause];
    ++count;
    bytes += e.bytes.size();
    kinds += bench::classify_bytes(e.bytes);
  }
  std::printf("by cause:\n");
  for (const auto& [cause, totals] : by_cause) {
    std::printf("  %5zu bytes in %3d presents: %s\n", totals.second, totals.first, cause.c_str());
  }
  if (unattributed != 0) std::printf("  %5zu bytes arrived after the last present\n", unattributed);
  std::printf("by kind: cursor visibility %zu, cursor movement %zu, attributes %zu, text %zu, other %zu\n",
              kinds.cursor_visibility, kinds.cursor_movement, kinds.attributes, kinds.text, kinds.other);
}

}  // namespace

int main(int argc, char** argv) {
  const int cycles = bench::count_option(argc, argv, "cycles", 1);
  // Declared before the rig, whose callback refers to it, and so still there when the rig is
  // destroyed.
  cycle_recorder recorder;
  bench::rendered_monitor rig({.after = [&recorder](const platform::Screen& s) { recorder.after_present(s); }});
  recorder.terminal = &rig.terminal();
  recorder.program = &rig.program();
  try {
    rig.start();
    rig.settle();
    testing::simulated_monitor& t = rig.program();
    const platform::Time cycle = bench::poll_cycle();
    std::vector<double> totals;
    for (int i = 0; i < cycles; ++i) {
      // Empties the terminal first, so bytes from settling or from the cycle before are not
      // charged to this one.
      rig.terminal().take(settle_quiet);
      recorder.events.clear();
      recorder.cycle_start = t.now();
      recorder.recording = true;
      t.run_until(recorder.cycle_start + cycle);
      recorder.recording = false;
      // Bytes that came too late for the last present's short wait still count: presents of 40 and
      // 25 bytes with 5 late ones make a total of 70.
      const std::size_t unattributed = rig.terminal().take(settle_quiet).size();
      std::size_t total = unattributed;
      for (const present_event& e : recorder.events) total += e.bytes.size();
      totals.push_back(static_cast<double>(total));
      std::printf("cycle %d (from %.1f s after the main loop began): %zu bytes to the terminal in %zu presents\n",
                  i + 1, std::chrono::duration<double>(recorder.cycle_start - t.main_loop_start()).count(), total,
                  recorder.events.size());
      // Only the first cycle is listed present by present; the others get the breakdown alone.
      if (i == 0) print_events(recorder.events);
      print_breakdown(recorder.events, unattributed);
    }
    const double median = bench::summarize(totals).median;
    // The factor is the median over the goal: 150 bytes would print as 0.50 x.
    std::printf("median bytes per quiet 12-s cycle over %d cycles: %.0f (goal under 300: %.2f x)\n", cycles, median,
                median / 300);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "terminal_bytes: " << e.what() << "\n";
    return 1;
  }
}
