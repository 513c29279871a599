#include "screens/message_line.h"

#include <string_view>
#include <utility>
#include <vector>

#include "screens/page_frame.h"

namespace tarvok::screens {
namespace {

struct message {
  std::string text;  // as it fits on the line; empty: nothing stands
  int col = message_col;
};

constexpr int half_seconds_per_turn = 6;
constexpr std::string_view between_messages = " | ";
// From here on the sources share the line instead of hiding the ones below.
constexpr std::size_t first_sharing = static_cast<std::size_t>(message_source::fault_history);

message fitted(const std::string& text, int col) {
  return {text.substr(0, static_cast<std::size_t>(message_col + message_width - col)), col};
}

// The files' messages standing, in priority order: both on the line when they
// fit, else the one whose turn it is.
message sharing(const message_line_state& line) {
  std::vector<const std::string*> standing;
  for (std::size_t i = first_sharing; i < message_source_count; ++i) {
    if (!line.texts[i].empty()) standing.push_back(&line.texts[i]);
  }
  if (standing.empty()) return {};
  std::string together = *standing[0];
  for (std::size_t i = 1; i < standing.size(); ++i) together += std::string(between_messages) + *standing[i];
  if (together.size() <= static_cast<std::size_t>(message_width)) return {together, message_col};
  return fitted(*standing[line.turn % standing.size()], message_col);
}

// A message of several parts (each ended by a line feed) shows them in turns.
std::string part_in_turn(const std::string& text, std::size_t turn) {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts[turn % parts.size()];
}

message first_standing(const message_line_state& line) {
  for (std::size_t i = 0; i < first_sharing; ++i) {
    if (line.texts[i].empty()) continue;
    return fitted(part_in_turn(line.texts[i], line.turn),
                  static_cast<message_source>(i) == message_source::port ? port_message_col : message_col);
  }
  return sharing(line);
}

bool in_parts(const message_line_state& line) {
  for (std::size_t i = 0; i < first_sharing; ++i) {
    if (!line.texts[i].empty()) return line.texts[i].find('\n') != std::string::npos;
  }
  return false;
}

// Writes at an absolute position whatever window is in force, and puts everything back.
void write_absolute(platform::Screen& screen, int col, int colour, const std::string& text) {
  const platform::TextWindow window = screen.text_window();
  const platform::TextPosition cursor = screen.cursor_absolute();
  const int kept_colour = screen.text_colour();
  screen.set_text_window(1, 1, platform::screen_rows, platform::screen_columns);
  screen.set_text_colour(colour);
  write_at(screen, message_row, col, text);
  screen.set_text_colour(kept_colour);
  screen.set_text_window(window.top, window.left, window.bottom, window.right);
  screen.set_text_position(cursor.row - window.top + 1, cursor.col - window.left + 1);
}

// The frame lines first, so that they show beside a short message.
void draw(platform::Screen& screen, const colour_set& colours, message_line_state& line, const message& top) {
  write_absolute(screen, message_col, screen.text_colour(), std::string(message_width, ' '));
  if (line.redraw_frame != nullptr) {
    screen.limit_drawing_to_rows(message_row, message_row);
    line.redraw_frame(screen, colours);
    screen.limit_drawing_to_rows(1, platform::screen_rows);
  }
  if (!top.text.empty()) write_absolute(screen, top.col, colours.fault_colour, top.text);
  line.shown = top.text;
  line.shown_col = top.col;
}

// Drawn again only when what the line shows changes.
void show_first_standing(platform::Screen& screen, const colour_set& colours, message_line_state& line) {
  if (!line.on_page) return;
  const message top = first_standing(line);
  if (top.text != line.shown || (!top.text.empty() && top.col != line.shown_col)) draw(screen, colours, line, top);
}

}  // namespace

void set_message(platform::Screen& screen, const colour_set& colours, message_line_state& line,
                 message_source source, std::string text) {
  line.texts[static_cast<std::size_t>(source)] = std::move(text);
  show_first_standing(screen, colours, line);
}

void message_half_second(platform::Screen& screen, const colour_set& colours, message_line_state& line) {
  if (++line.half_seconds_in_turn < half_seconds_per_turn) return;
  line.half_seconds_in_turn = 0;
  ++line.turn;
  show_first_standing(screen, colours, line);
}

bool messages_take_turns(const message_line_state& line) {
  if (in_parts(line)) return true;
  std::size_t standing = 0;
  for (std::size_t i = first_sharing; i < message_source_count; ++i) standing += line.texts[i].empty() ? 0 : 1;
  return standing > 1;
}

void page_drawn(platform::Screen& screen, const colour_set& colours, message_line_state& line,
                frame_drawing redraw_frame) {
  const bool keeps_line = redraw_frame != nullptr;
  line.on_page = keeps_line;
  line.redraw_frame = redraw_frame;
  line.shown.clear();  // the screen was cleared under it
  const message top = first_standing(line);
  if (keeps_line && !top.text.empty()) draw(screen, colours, line, top);
}

}  // namespace tarvok::screens
