// The whole program in the test harness (device model, virtual clock) at
// 19200 baud on a redundant installation, drawn by a real curses renderer on
// a pseudo-terminal of 80 x 30 that presents before every wait.
#pragma once

#include <chrono>

#include "observed_display.h"
#include "platform/terminal/curses_display.h"
#include "pty_terminal.h"
#include "simulated_monitor.h"

namespace tarvok::bench {

inline constexpr double poll_cycle_seconds = 12;  // at 19200 baud
inline platform::Time poll_cycle() {
  return std::chrono::duration_cast<platform::Time>(std::chrono::duration<double>(poll_cycle_seconds));
}

class rendered_monitor {
 public:
  explicit rendered_monitor(present_observer observer);

  // Start-up to the main loop on a colour terminal; throws when it does not get there.
  void start();
  // Two full poll cycles from the start of the main loop: the first drawing and
  // every first value are behind.
  void settle();

  testing::simulated_monitor& program() { return monitor_; }
  pty_terminal& terminal() { return terminal_; }

 private:
  pty_terminal terminal_;
  platform::CursesDisplay curses_;
  observed_display display_;
  testing::simulated_monitor monitor_;
};

}  // namespace tarvok::bench
