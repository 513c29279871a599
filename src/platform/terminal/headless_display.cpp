/*
 * Keeps the current mode in memory and answers configuration queries from it; a mode outside the
 * accepted set is refused and leaves the current one as it was.
 */
#include "platform/terminal/headless_display.h"

namespace tarvok::platform {

bool HeadlessDisplay::set_video_mode(int mode) {
  // Recorded before the check, so refused modes are listed too.
  mode_requests_.push_back(mode);
  if (mode == video_mode_restore) {
    mode_ = video_mode_text;
    return true;
  }
  if (!working_modes_.contains(mode)) return false;
  mode_ = mode;
  return true;
}

video_config HeadlessDisplay::get_video_config() const {
  if (mode_ == video_mode_colour) {
    return {pixel_width, pixel_height, screen_columns, screen_rows, 16, mode_, adapter_terminal, monitor_colour};
  }
  if (mode_ == video_mode_monochrome) {
    return {pixel_width, pixel_height, screen_columns, screen_rows, 2, mode_, adapter_terminal, monitor_mono};
  }
  return text_config_;
}

}  // namespace tarvok::platform
