// The virtual waiter with the real program's habit of bringing the display up
// to date before every sleep, so a real renderer sees what a terminal would.
#pragma once

#include <cstddef>

#include "platform/terminal/display.h"
#include "platform/terminal/screen.h"
#include "platform/time/waiter.h"

namespace tarvok::testing {

class presenting_waiter : public platform::Waiter {
 public:
  presenting_waiter(platform::Waiter& inner, platform::Display& display, const platform::Screen& screen)
      : inner_(inner), display_(display), screen_(screen) {}

  std::size_t waits() const { return waits_; }

  void wait_until(platform::Time deadline) override {
    ++waits_;
    display_.present(screen_);
    inner_.wait_until(deadline);
  }

 private:
  platform::Waiter& inner_;
  platform::Display& display_;
  const platform::Screen& screen_;
  std::size_t waits_ = 0;
};

}  // namespace tarvok::testing
