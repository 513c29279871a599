// A display that forwards to another and tells an observer around every
// present, so a benchmark can see the moment a frame reached the terminal.
#pragma once

#include <functional>
#include <utility>

#include "platform/terminal/display.h"

namespace tarvok::bench {

struct present_observer {
  std::function<void(const platform::Screen&)> before = [](const platform::Screen&) {};
  std::function<void(const platform::Screen&)> after = [](const platform::Screen&) {};
};

class observed_display : public platform::Display {
 public:
  observed_display(platform::Display& inner, present_observer observer)
      : inner_(inner), observer_(std::move(observer)) {}

  bool set_video_mode(int mode) override { return inner_.set_video_mode(mode); }
  platform::video_config get_video_config() const override { return inner_.get_video_config(); }
  void present(const platform::Screen& screen) override {
    observer_.before(screen);
    inner_.present(screen);
    observer_.after(screen);
  }
  int input_fd() const override { return inner_.input_fd(); }
  void pump_input(platform::Keyboard& keyboard) override { inner_.pump_input(keyboard); }

 private:
  platform::Display& inner_;
  present_observer observer_;
};

}  // namespace tarvok::bench
