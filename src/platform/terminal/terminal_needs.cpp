#include "platform/terminal/terminal_needs.h"

#include <algorithm>

namespace tarvok::platform {
namespace {

std::string size_text(int columns, int rows) { return std::to_string(columns) + " x " + std::to_string(rows); }

std::string needed_size() { return "at least " + size_text(minimum_terminal_columns, minimum_terminal_rows); }

// Both streams are the terminal: the pages go out on one, the keys come in on the other.
std::string not_a_terminal_line(bool input, bool output) {
  if (!input && !output) {
    return "tarvok needs a terminal, and its standard input and output are not one (pipes or files): "
           "run it in a terminal window, without |, < or >";
  }
  // One stream is a terminal here, so a good output means that the input is at fault: the line
  // then says "input" and "<".
  const std::string stream = output ? "input" : "output";
  const std::string redirection = output ? "<" : ">";
  return "tarvok needs a terminal, and its standard " + stream + " is not one (a pipe or a file): " +
         "run it in a terminal window, without | or " + redirection;
}

// xterm's resize sets both sizes; a side that is wide enough keeps its size.
std::string too_small_line(int columns, int rows) {
  // resize takes rows before columns: a 100 x 20 terminal gets "resize -s 27 100".
  return "tarvok needs a terminal of " + needed_size() + " characters, and this one is " + size_text(columns, rows) +
         ": enlarge the window (in xterm: resize -s " + std::to_string(std::max(rows, minimum_terminal_rows)) + " " +
         std::to_string(std::max(columns, minimum_terminal_columns)) + ")";
}

}  // namespace

// Rows come first here, columns first in the text functions; both are int, so a swap compiles.
bool large_enough(int rows, int columns) {
  return rows >= minimum_terminal_rows && columns >= minimum_terminal_columns;
}

std::string unusable_terminal_line(const video_config& config) {
  const bool output = config.adapter != adapter_none;
  if (!output || !config.input_terminal) return not_a_terminal_line(config.input_terminal, output);
  // Before the size: a larger window of the same type would not help.
  if (!config.cursor_addressing) {
    return "tarvok needs a terminal that can move its cursor, and TERM=" + config.terminal_type +
           " cannot (its terminfo entry has no cup): run it in a terminal window, or set TERM to the window's type"
           " (e.g. TERM=xterm-256color)";
  }
  const bool size_known = config.text_columns > 0 && config.text_rows > 0;
  if (size_known && !large_enough(config.text_rows, config.text_columns)) {
    return too_small_line(config.text_columns, config.text_rows);
  }
  return "tarvok cannot drive this terminal: set TERM to its type (e.g. TERM=xterm-256color)";
}

std::array<std::string, 2> too_small_message(int columns, int rows) {
  return {"tarvok needs a terminal of " + needed_size() + ";", "this one is " + size_text(columns, rows)};
}

}  // namespace tarvok::platform
