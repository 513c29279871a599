#include "platform/terminal/curses_display.h"

#include <curses.h>
#include <term.h>
// term.h names every capability as a macro; these two collide with ordinary words.
#undef lines
#undef columns
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/terminal/curses_keys.h"
#include "platform/terminal/keyboard.h"

namespace tarvok::platform {

namespace {

constexpr int palette_size = 16;

// ncurses' normal attribute, which every update ends in, is white on black:
// the colour of most text and of the polling marker. A blank shows no letter
// and is drawn in it too, so that neither needs a change of attributes nor
// the reset to normal at the update's end.
constexpr int normal_colour = 15;

short pair_for(int colour) {
  colour &= 0x0F;
  return static_cast<short>(colour == normal_colour ? 0 : colour + 1);
}

glyph as_drawn(glyph g) {
  if (g.code == U' ' && !g.underline) g.colour = normal_colour;
  return g;
}
constexpr int escape_delay_ms = 25;

// DOS palette order: black, blue, green, cyan, red, magenta, brown, light grey.
constexpr std::array<short, 8> base_colours{COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                            COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Wide characters reach the terminal as UTF-8 only in a UTF-8 locale. Gives
// the locale to restore afterwards, empty when it was left alone.
std::string use_utf8_locale() {
  if (MB_CUR_MAX > 1) return {};
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  std::string previous = current != nullptr ? current : "C";
  std::setlocale(LC_CTYPE, "");
  if (MB_CUR_MAX == 1) std::setlocale(LC_CTYPE, "C.UTF-8");
  return previous;
}

bool terminal_size(FILE* out, int& rows, int& columns) {
  winsize size{};
  if (ioctl(fileno(out), TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return false;
  rows = size.ws_row;
  columns = size.ws_col;
  return true;
}

// A terminal without an alternate screen keeps the last page after the
// program has gone, unless it is cleared.
bool has_alternate_screen() {
  const char* enter = tigetstr("smcup");
  return enter != nullptr && enter != reinterpret_cast<char*>(-1) && *enter != '\0';
}

// A capability's text without its padding ("$<50>"): a delay that only
// terminals of old needed, and one that ncurses would not send to out_ after
// endwin anyway.
std::string without_padding(std::string_view capability) {
  std::string text;
  for (std::size_t i = 0; i < capability.size(); ++i) {
    if (capability.substr(i, 2) == "$<") {
      const std::size_t end = capability.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    text.push_back(capability[i]);
  }
  return text;
}

// What the terminal description promises, read without taking the terminal
// over: nothing is written to it.
struct terminal_probe {
  bool known = false;
  int colours = 0;
  bool cursor_addressing = false;  // "cup": without it (TERM=dumb) a page is a stream of garbage
};

bool has_string(const char* name) {
  const char* capability = tigetstr(name);
  return capability != nullptr && capability != reinterpret_cast<char*>(-1) && *capability != '\0';
}

terminal_probe probe_terminal(int fd) {
  int error = 0;
  if (setupterm(nullptr, fd, &error) != OK) return {};
  const int colours = tigetnum("colors");
  const bool cursor_addressing = has_string("cup");
  del_curterm(cur_term);
  return {true, std::max(colours, 0), cursor_addressing};
}

std::string terminal_type() {
  const char* type = std::getenv("TERM");
  return type != nullptr ? type : "";
}

}  // namespace

curses_colour curses_colour_for(int palette_colour, int terminal_colours) {
  const int colour = palette_colour & 0x0F;
  const short base = base_colours[static_cast<std::size_t>(colour & 0x07)];
  if (colour < 8) return {base, false};
  if (terminal_colours >= palette_size) return {static_cast<short>(base + 8), false};
  return {base, true};
}

CursesDisplay::CursesDisplay() : CursesDisplay(stdin, stdout) {}

CursesDisplay::CursesDisplay(FILE* in, FILE* out) : in_(in), out_(out) {}

CursesDisplay::~CursesDisplay() { stop(); }

bool CursesDisplay::set_video_mode(int mode) {
  if (mode == video_mode_restore) {
    stop();
    mode_ = video_mode_text;
    return true;
  }
  if (mode != video_mode_colour && mode != video_mode_monochrome) return false;
  stop();
  if (!start(mode == video_mode_colour)) {
    stop();
    return false;
  }
  mode_ = mode;
  return true;
}

// Takes the terminal over; ncurses must never end the process, so it is only
// started on a terminal, and newterm (unlike initscr) reports failure.
bool CursesDisplay::start(bool need_colours) {
  if (!can_show_pages()) return false;
  if (need_colours && monitor_ != monitor_colour) return false;
  saved_locale_ = use_utf8_locale();
  termios_saved_ = tcgetattr(fileno(in_), &saved_termios_) == 0;
  terminal_ = newterm(nullptr, out_, in_);
  if (terminal_ == nullptr) return false;
  set_term(terminal_);
  if (!large_enough(LINES, COLS)) return false;
  if (need_colours) {
    if (!has_colors() || start_color() == ERR || COLORS < 8 || COLOR_PAIRS <= palette_size) {
      monitor_ = monitor_mono;
      return false;
    }
    // Normal is drawn as white on black, never as the terminal's own colours;
    // it reaches every cell of a window larger than the page.
    assume_default_colors(curses_colour_for(normal_colour, COLORS).colour, COLOR_BLACK);
    start_colours();
    erase();
  }
  colours_ = need_colours;
  configure_input();
  shown_valid_ = false;
  too_small_shown_ = false;
  cursor_visibility_ = -1;
  return true;
}

bool CursesDisplay::can_show_pages() {
  if (!isatty(fileno(in_)) || !isatty(fileno(out_))) return false;
  const terminal_probe probe = probe_terminal(fileno(out_));
  if (!probe.known) return false;
  monitor_ = probe.colours >= 8 ? monitor_colour : monitor_mono;
  cursor_addressing_ = probe.cursor_addressing;
  if (!cursor_addressing_) return false;
  int rows = 0;
  int columns = 0;
  return !terminal_size(out_, rows, columns) || large_enough(rows, columns);
}

// Keys one at a time without echo and without waiting; Ctrl-C still raises
// SIGINT, Ctrl-S and Ctrl-Q no longer stop the output.
void CursesDisplay::configure_input() {
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  // Updates are small: none is cut short for keys waiting, which spares the
  // check for them (a poll of the keyboard) in every update.
  typeahead(-1);
  set_escdelay(escape_delay_ms);
  termios settings{};
  if (tcgetattr(fileno(in_), &settings) == 0) {
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(fileno(in_), TCSANOW, &settings);
    def_prog_mode();
  }
}

void CursesDisplay::start_colours() {
  for (int colour = 0; colour < palette_size; ++colour) {
    init_pair(static_cast<short>(colour + 1), curses_colour_for(colour, COLORS).colour, COLOR_BLACK);
  }
}

// Safe to call at any time, twice, and on the way out after a fatal error.
void CursesDisplay::stop() {
  if (terminal_ != nullptr) {
    set_term(terminal_);
    curs_set(1);
    endwin();
    const char* clear = tigetstr("clear");
    if (mode_ != video_mode_text && !has_alternate_screen() && clear != nullptr && clear != reinterpret_cast<char*>(-1)) {
      std::fputs(without_padding(clear).c_str(), out_);
      std::fflush(out_);
    }
    delscreen(terminal_);
    terminal_ = nullptr;
  }
  if (termios_saved_) {
    tcsetattr(fileno(in_), TCSADRAIN, &saved_termios_);
    termios_saved_ = false;
  }
  if (!saved_locale_.empty()) {
    std::setlocale(LC_CTYPE, saved_locale_.c_str());
    saved_locale_.clear();
  }
  colours_ = false;
}

video_config CursesDisplay::get_video_config() const {
  if (terminal_ != nullptr && mode_ == video_mode_colour) {
    return {pixel_width, pixel_height, screen_columns, screen_rows, 16, mode_, adapter_terminal, monitor_colour, true};
  }
  if (terminal_ != nullptr && mode_ == video_mode_monochrome) {
    return {pixel_width, pixel_height, screen_columns, screen_rows, 2, mode_, adapter_terminal, monitor_, true};
  }
  int rows = 0;
  int columns = 0;
  const bool terminal = isatty(fileno(out_)) == 1;
  if (terminal) terminal_size(out_, rows, columns);
  return {0,       0, columns, rows, 0, video_mode_text, terminal ? adapter_terminal : adapter_none, monitor_,
          isatty(fileno(in_)) == 1, cursor_addressing_, terminal_type()};
}

int CursesDisplay::input_fd() const { return terminal_ != nullptr ? fileno(in_) : -1; }

// SIGWINCH is read by the program, not by ncurses, so the new size is asked
// here, once the program has heard of it.
bool CursesDisplay::follow_terminal_size() {
  int rows = LINES;
  int columns = COLS;
  if (!terminal_size(out_, rows, columns) || (rows == LINES && columns == COLS)) return false;
  resize_term(rows, columns);
  shown_valid_ = false;
  return true;
}

void CursesDisplay::show_too_small() {
  erase();
  const auto lines = too_small_message(COLS, LINES);
  const int top = std::max(0, LINES / 2 - 1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int length = static_cast<int>(lines[i].size());
    mvaddnstr(top + static_cast<int>(i), std::max(0, (COLS - length) / 2), lines[i].c_str(), COLS);
  }
  curs_set(0);
  cursor_visibility_ = 0;
  refresh();
  too_small_shown_ = true;
  shown_valid_ = false;
}

void CursesDisplay::draw_cell(int row, int col, const glyph& g) {
  attr_t attributes = g.underline ? A_UNDERLINE : A_NORMAL;
  short pair = 0;
  wchar_t text[2] = {static_cast<wchar_t>(g.code), L'\0'};
  if (colours_) {
    pair = pair_for(g.colour);
    if (curses_colour_for(g.colour, COLORS).bold && g.code != U' ') attributes |= A_BOLD;
  } else if (g.colour == 0) {
    // Without colours everything but black shows in the foreground.
    text[0] = L' ';
    attributes = A_NORMAL;
  }
  cchar_t cell{};
  setcchar(&cell, text, attributes, pair, nullptr);
  mvadd_wch(row - 1, col - 1, &cell);
}

void CursesDisplay::place_cursor(const Screen& screen) {
  const TextPosition at = screen.cursor_absolute();
  const bool visible_row = at.row <= LINES;
  if (visible_row) move(at.row - 1, at.col - 1);
  const int visibility = screen.cursor_displayed() && visible_row ? 1 : 0;
  if (visibility != cursor_visibility_) {
    curs_set(visibility);
    cursor_visibility_ = visibility;
  }
}

bool CursesDisplay::shown_as_is(const Screen& screen) const {
  return shown_valid_ && screen.content_generation() == shown_content_generation_ &&
         screen.cursor_absolute() == shown_cursor_ && screen.cursor_displayed() == shown_cursor_on_;
}

void CursesDisplay::present(const Screen& screen) {
  if (terminal_ == nullptr) return;
  const bool resized = std::exchange(resize_pending_, false) && follow_terminal_size();
  if (!large_enough(LINES, COLS)) {
    if (resized || !too_small_shown_) show_too_small();
    return;
  }
  if (too_small_shown_) {
    erase();
    too_small_shown_ = false;
  }
  if (shown_as_is(screen)) return;
  if (!shown_valid_ || screen.content_generation() != shown_content_generation_) draw_changed_cells(screen);
  shown_valid_ = true;
  shown_content_generation_ = screen.content_generation();
  shown_cursor_ = screen.cursor_absolute();
  shown_cursor_on_ = screen.cursor_displayed();
  place_cursor(screen);
  refresh();
}

// A cell's glyph also reads the pixels just beyond it, so the neighbours of a
// cell whose pixels changed are looked at again too; new text changes its own
// cell and the line ends beside it, which read whether it holds a letter.
void CursesDisplay::draw_changed_cells(const Screen& screen) {
  const int rows = std::min(LINES, screen_rows);
  const auto changed = [&](std::uint64_t stamp) { return !shown_valid_ || stamp > shown_content_generation_; };
  std::array<std::array<bool, screen_columns + 2>, screen_rows + 2> wanted{};
  for (int row = 1; row <= rows; ++row) {
    for (int col = 1; col <= screen_columns; ++col) {
      if (!changed(screen.cell_stamp(row, col))) continue;
      wanted[row][col - 1] = wanted[row][col] = wanted[row][col + 1] = true;
      if (!changed(screen.pixel_stamp(row, col))) continue;
      for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = col - 1; c <= col + 1; ++c) wanted[r][c] = true;
      }
    }
  }
  for (int row = 1; row <= rows; ++row) {
    for (int col = 1; col <= screen_columns; ++col) {
      if (!wanted[row][col]) continue;
      const glyph g = as_drawn(cell_glyph(screen, row, col));
      auto& shown = shown_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)];
      if (shown_valid_ && shown == g) continue;
      draw_cell(row, col, g);
      shown = g;
    }
  }
}

void CursesDisplay::pump_input(Keyboard& keyboard) {
  if (terminal_ == nullptr) return;
  std::vector<int> codes;
  for (int code = getch(); code != ERR; code = getch()) {
    if (code == KEY_RESIZE) {
      shown_valid_ = false;
      resize_pending_ = true;
    } else {
      codes.push_back(code);
    }
  }
  push_curses_keys(codes, keyboard);
}

}  // namespace tarvok::platform
