/*
 * Stacks the simulated program on an observed curses display on a pseudo-terminal. The members are
 * built in that order, terminal first, because each takes the one before it. start() has to
 * succeed before settle(), which counts from the start of the main loop.
 */
#include "rendered_monitor.h"

#include <cstdlib>
#include <stdexcept>

namespace tarvok::bench {
namespace {

// Passes on only the display's address, so the display must outlive the monitor.
testing::monitor_options options_for(platform::Display& display) {
  testing::monitor_options options;
  options.user_br = 6;  // 19200
  options.display = &display;
  return options;
}

}  // namespace

rendered_monitor::rendered_monitor(present_observer observer)
    : terminal_(platform::screen_rows, platform::screen_columns),
      curses_(terminal_.in(), terminal_.out()),
      display_(curses_, std::move(observer)),
      monitor_(options_for(display_)) {}

void rendered_monitor::start() {
  ::setenv("TERM", "xterm-256color", 1);
  if (const auto code = monitor_.start()) {
    throw std::runtime_error("the program ended at start-up with " + std::to_string(*code) + ": " +
                             monitor_.errors());
  }
  if (curses_.get_video_config().mode != platform::video_mode_colour) {
    throw std::runtime_error("the curses display did not take video mode 18");
  }
}

void rendered_monitor::settle() { monitor_.run_until(monitor_.main_loop_start() + 2 * poll_cycle()); }

}  // namespace tarvok::bench
