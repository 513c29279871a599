// A display that records every text one cell range showed, with when it
// appeared: what an operator saw during a wait the program spends inside
// one main-loop pass (a refusal's 27 ticks).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/terminal/display.h"
#include "simulated_monitor.h"

namespace tarvok::testing {

// Every text the operator saw at one cell range, with when it appeared.
class field_watch : public platform::Display {
 public:
  field_watch(int row, int col, int length) : row_(row), col_(col), length_(length) {}
  bool set_video_mode(int) override { return true; }
  platform::video_config get_video_config() const override { return {}; }
  void present(const platform::Screen& screen) override {
    const std::string text = screen.text_at(row_, col_, length_);
    if (seen.empty() || seen.back().text != text) seen.push_back({now ? now() : platform::Time{0}, text});
  }
  // Seconds the text stood on the screen, counted from its first appearance; -1 if never.
  double seconds_shown(const std::string& text) const {
    for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
      if (seen[i].text == text) return seconds_between(seen[i].at, seen[i + 1].at);
    }
    return -1;
  }
  struct sight {
    platform::Time at;
    std::string text;
  };
  std::vector<sight> seen;
  std::function<platform::Time()> now;

 private:
  int row_, col_, length_;
};

}  // namespace tarvok::testing
