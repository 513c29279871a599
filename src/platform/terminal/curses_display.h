// The screen model on a character terminal through ncursesw. "Mode 18" is a
// colour terminal of at least 80 x 27, "mode 6" one without colours.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <termios.h>

#include "platform/terminal/cell_glyph.h"
#include "platform/terminal/display.h"
#include "platform/terminal/screen.h"
#include "platform/terminal/terminal_needs.h"

struct screen;  // ncurses' SCREEN

namespace tarvok::platform {

// A palette colour (0 to 15, DOS order) as a curses colour: the bright half
// is 8 to 15 on a terminal of 16 colours or more, else bold base colours.
struct curses_colour {
  short colour = 0;
  bool bold = false;
  bool operator==(const curses_colour&) const = default;
};
curses_colour curses_colour_for(int palette_colour, int terminal_colours);

class CursesDisplay : public Display {
 public:
  CursesDisplay();                      // standard input and output
  CursesDisplay(FILE* in, FILE* out);   // any terminal, e.g. a pseudo-terminal
  ~CursesDisplay() override;
  CursesDisplay(const CursesDisplay&) = delete;
  CursesDisplay& operator=(const CursesDisplay&) = delete;

  bool set_video_mode(int mode) override;
  video_config get_video_config() const override;
  // Whether a video mode could be set, judged from the terminal's description
  // and size without writing to it; when not, get_video_config() says why.
  bool can_show_pages();
  // Returns at once when neither a cell nor the cursor changed since the last
  // present, and asks the terminal's size only after a resize notice.
  void present(const Screen& screen) override;
  int input_fd() const override;
  void pump_input(Keyboard& keyboard) override;
  // The terminal's size may have changed (SIGWINCH): the next present asks it.
  void terminal_resized() { resize_pending_ = true; }

 private:
  bool start(bool need_colours);
  void configure_input();
  void start_colours();
  void stop();
  bool follow_terminal_size();  // true when the size changed
  bool shown_as_is(const Screen& screen) const;
  void show_too_small();
  void draw_cell(int row, int col, const glyph& g);
  void draw_changed_cells(const Screen& screen);
  void place_cursor(const Screen& screen);

  FILE* in_;
  FILE* out_;
  ::screen* terminal_ = nullptr;
  int mode_ = video_mode_text;
  bool colours_ = false;
  int monitor_ = monitor_none;
  bool cursor_addressing_ = true;  // its terminfo entry can move the cursor
  termios saved_termios_{};
  bool termios_saved_ = false;
  std::string saved_locale_;
  std::array<std::array<glyph, screen_columns>, screen_rows> shown_{};
  bool shown_valid_ = false;
  bool too_small_shown_ = false;
  bool resize_pending_ = false;
  std::uint64_t shown_content_generation_ = 0;
  TextPosition shown_cursor_{};
  bool shown_cursor_on_ = false;
  int cursor_visibility_ = -1;
};

}  // namespace tarvok::platform
