// What one present of the curses renderer costs on the settled status screen,
// by what changed since the last one: nothing, the blinking cursor, one value.
// Google Benchmark; use --benchmark_repetitions=N for medians over N runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "platform/terminal/curses_display.h"
#include "pty_terminal.h"
#include "rendered_monitor.h"
#include "simulated_monitor.h"

namespace {

using namespace tarvok;

// Unit A's UCA on the status screen.
constexpr int value_row = 9;
constexpr int value_col = 34;

// Runs the program two poll cycles past the start of its main loop and returns the screen by
// value, so the model outlives the simulator that filled it.
platform::Screen settled_status_screen() {
  testing::monitor_options options;
  options.user_br = 6;  // 19200
  testing::simulated_monitor program(options);
  if (program.start()) throw std::runtime_error("start-up failed: " + program.errors());
  program.run_until(program.main_loop_start() + 2 * bench::poll_cycle());
  return program.screen();
}

// Puts the text position back afterwards, so repeated calls differ in the value's cells and not in
// where the next text would go.
void write_value(platform::Screen& screen, const char* text) {
  const platform::TextPosition saved = screen.text_position();
  screen.set_text_position(value_row, value_col);
  screen.out_text(text);
  screen.set_text_position(saved.row, saved.col);
}

// Only registers: the lambdas hold references and run later, so the display, screen and terminal
// must live until the benchmarks have run. All three share one screen, and each starts from what
// the one before left on it.
void register_benchmarks(platform::CursesDisplay& display, platform::Screen& screen, bench::pty_terminal& terminal) {
  benchmark::RegisterBenchmark("present/nothing_changed", [&](benchmark::State& state) {
    for (auto _ : state) display.present(screen);
  });
  benchmark::RegisterBenchmark("present/cursor_blink", [&](benchmark::State& state) {
    // Starting from the screen's own state makes the very first toggle a real change.
    bool on = screen.cursor_displayed();
    for (auto _ : state) {
      on = !on;
      screen.display_cursor(on);
      display.present(screen);
    }
    // Outside the timed loop, so throwing away the collected bytes is not measured.
    terminal.take(std::chrono::milliseconds(0));
  });
  benchmark::RegisterBenchmark("present/one_value_changed", [&](benchmark::State& state) {
    // The first pass writes 12.5, the second 10.5, and so on, so consecutive presents meet
    // different text of equal length. The write to the model is timed along with the present.
    bool flip = false;
    for (auto _ : state) {
      flip = !flip;
      write_value(screen, flip ? "12.5" : "10.5");
      display.present(screen);
    }
    terminal.take(std::chrono::milliseconds(0));
  });
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("TERM", "xterm-256color", 1);
  benchmark::Initialize(&argc, argv);
  try {
    platform::Screen screen = settled_status_screen();
    // Declared before the display, which draws on its streams, and so destroyed after it.
    bench::pty_terminal terminal(platform::screen_rows, platform::screen_columns);
    platform::CursesDisplay display(terminal.in(), terminal.out());
    if (!display.set_video_mode(platform::video_mode_colour)) throw std::runtime_error("no video mode 18 on the pty");
    display.present(screen);  // the first, full drawing
    register_benchmarks(display, screen, terminal);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    display.set_video_mode(platform::video_mode_restore);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "present_cost: " << e.what() << "\n";
    return 1;
  }
}
