// The virtual waiter with the real program's habit of bringing the display up
// to date before every sleep, so a real renderer sees what a terminal would.
#pragma once

#include "platform/display.h"
#include "platform/screen.h"
#include "platform/waiter.h"

namespace tarvok::testing {

class presenting_waiter : public platform::Waiter {
 public:
  presenting_waiter(platform::Waiter& inner, platform::Display& display, const platform::Screen& screen)
      : inner_(inner), display_(display), screen_(screen) {}

  void wait_until(platform::Time deadline) override {
    display_.present(screen_);
    inner_.wait_until(deadline);
  }

 private:
  platform::Waiter& inner_;
  platform::Display& display_;
  const platform::Screen& screen_;
};

}  // namespace tarvok::testing
