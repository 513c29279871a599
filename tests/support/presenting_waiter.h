// The virtual waiter with the real program's habit of bringing the display up
// to date before every sleep, so a real renderer sees what a terminal would.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/terminal/display.h"
#include "platform/terminal/screen.h"
#include "platform/time/clock.h"
#include "platform/time/waiter.h"

namespace tarvok::testing {

// One change of a watched row as the terminal was shown it: when, and its text.
struct presented_row {
  platform::Time at;
  std::string text;
};

class presenting_waiter : public platform::Waiter {
 public:
  presenting_waiter(platform::Waiter& inner, platform::Display& display, const platform::Screen& screen,
                    const platform::Clock& clock)
      : inner_(inner), display_(display), screen_(screen), clock_(clock) {}

  std::size_t waits() const { return waits_; }
  // From now on every present that shows `row` changed is kept.
  void watch_row(int row) {
    watched_row_ = row;
    presented_.clear();
  }
  const std::vector<presented_row>& presented() const { return presented_; }

  void wait_until(platform::Time deadline) override {
    ++waits_;
    display_.present(screen_);
    keep_watched_row();
    inner_.wait_until(deadline);
  }

 private:
  void keep_watched_row() {
    if (watched_row_ == 0) return;
    std::string text = screen_.text_at(watched_row_, 1, platform::screen_columns);
    if (presented_.empty() || presented_.back().text != text) presented_.push_back({clock_.now(), std::move(text)});
  }

  platform::Waiter& inner_;
  platform::Display& display_;
  const platform::Screen& screen_;
  const platform::Clock& clock_;
  std::size_t waits_ = 0;
  int watched_row_ = 0;
  std::vector<presented_row> presented_;
};

}  // namespace tarvok::testing
