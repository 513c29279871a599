// The real display behind the screen model: sets the video mode, shows the
// model and delivers the keys typed on it.
#pragma once

#include <string>

namespace tarvok::platform {

class Screen;
class Keyboard;

inline constexpr int video_mode_colour = 18;      // 640 x 480, 16 colours
inline constexpr int video_mode_monochrome = 6;   // 640 x 200, 2 colours
inline constexpr int video_mode_restore = -1;     // the mode found at start
inline constexpr int video_mode_text = 3;         // what a terminal shows before we take it over

// Adapter and monitor numbers, as the failed-mode message reports them.
inline constexpr int adapter_none = 0;      // output is not a terminal
inline constexpr int adapter_terminal = 1;
inline constexpr int monitor_none = 0;
inline constexpr int monitor_mono = 1;
inline constexpr int monitor_colour = 2;

struct video_config {
  int pixel_width = 0;
  int pixel_height = 0;
  int text_columns = 0;
  int text_rows = 0;
  int colours = 0;
  int mode = 0;
  int adapter = adapter_none;
  int monitor = monitor_none;
  bool input_terminal = false;  // the keys come from a terminal too
  bool cursor_addressing = true;  // its description can move the cursor (not so TERM=dumb)
  std::string terminal_type{};    // TERM
  bool operator==(const video_config&) const = default;
};

class Display {
 public:
  virtual ~Display() = default;
  // 18, 6, or -1 to restore the mode found at start; false when it cannot be set.
  virtual bool set_video_mode(int mode) = 0;
  virtual video_config get_video_config() const = 0;
  // Brings the real display up to date with the model (called before every sleep).
  virtual void present(const Screen& screen) = 0;
  // Descriptor to poll for keys, -1 when there is none.
  virtual int input_fd() const { return -1; }
  // Reads every waiting key into the keyboard's buffer.
  virtual void pump_input(Keyboard&) {}
};

}  // namespace tarvok::platform
