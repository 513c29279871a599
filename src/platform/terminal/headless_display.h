// A display with no terminal behind it, for tests: the modes it accepts are
// chosen, and it remembers what it was asked to do.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "platform/terminal/display.h"
#include "platform/terminal/screen.h"

namespace tarvok::platform {

class HeadlessDisplay : public Display {
 public:
  explicit HeadlessDisplay(std::set<int> working_modes = {video_mode_colour})
      : working_modes_(std::move(working_modes)) {}

  bool set_video_mode(int mode) override;
  video_config get_video_config() const override;
  void present(const Screen&) override {}

  // What the text mode reports: by default no terminal at all.
  void set_text_config(const video_config& config) { text_config_ = config; }
  int current_mode() const { return mode_; }
  const std::vector<int>& mode_requests() const { return mode_requests_; }

 private:
  std::set<int> working_modes_;
  std::vector<int> mode_requests_;
  int mode_ = video_mode_text;
  video_config text_config_{0, 0, screen_columns, 25, 16, video_mode_text, adapter_none, monitor_none};
};

}  // namespace tarvok::platform
