/*
 * Checks the one line of advice given for a terminal the program cannot use, comparing it word for
 * word. Two helpers build a video_config for a given size, adapter, monitor and input, and a table
 * pairs each with its sentence. Several cases have more than one thing wrong, so the table also
 * fixes which complaint goes first.
 */
#include "platform/terminal/terminal_needs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvok::platform {
namespace {

video_config text_mode(int columns, int rows, int adapter, bool input_terminal, int monitor = monitor_colour) {
  // The values go by position, so a field added or moved among these in video_config would
  // silently shift what the cases mean.
  return {0, 0, columns, rows, 0, video_mode_text, adapter, monitor, input_terminal};
}

video_config dumb(int columns, int rows) {
  video_config config = text_mode(columns, rows, adapter_terminal, true, monitor_mono);
  config.cursor_addressing = false;
  config.terminal_type = "dumb";
  return config;
}

struct line_case {
  const char* what;
  video_config config;
  std::string line;
};

TEST(TerminalNeeds, OneLineSaysWhatIsMissingAndHowToGetIt) {
  // The suggested size raises only the side that is too small, and resize takes rows first: 132 x
  // 25 gives 27 132, and 60 x 40 gives 40 80. A missing terminal goes before its size of 0 x 0,
  // and a missing cursor movement before a height of 24. A real terminal reporting 0 x 0 is told
  // to set TERM, not to grow.
  const std::vector<line_case> cases{
      {"the usual first window", text_mode(80, 24, adapter_terminal, true),
       "tarvok needs a terminal of at least 80 x 27 characters, and this one is 80 x 24: "
       "enlarge the window (in xterm: resize -s 27 80)"},
      {"wide enough, too low: the width stays", text_mode(132, 25, adapter_terminal, true),
       "tarvok needs a terminal of at least 80 x 27 characters, and this one is 132 x 25: "
       "enlarge the window (in xterm: resize -s 27 132)"},
      {"high enough, too narrow: the height stays", text_mode(60, 40, adapter_terminal, true),
       "tarvok needs a terminal of at least 80 x 27 characters, and this one is 60 x 40: "
       "enlarge the window (in xterm: resize -s 40 80)"},
      {"output into a pipe: its size does not matter", text_mode(0, 0, adapter_none, true),
       "tarvok needs a terminal, and its standard output is not one (a pipe or a file): "
       "run it in a terminal window, without | or >"},
      {"keys from a pipe", text_mode(100, 40, adapter_terminal, false),
       "tarvok needs a terminal, and its standard input is not one (a pipe or a file): "
       "run it in a terminal window, without | or <"},
      {"neither", text_mode(0, 0, adapter_none, false),
       "tarvok needs a terminal, and its standard input and output are not one (pipes or files): "
       "run it in a terminal window, without |, < or >"},
      {"large enough, but a type without a description", text_mode(80, 30, adapter_terminal, true, monitor_none),
       "tarvok cannot drive this terminal: set TERM to its type (e.g. TERM=xterm-256color)"},
      {"a terminal that does not tell its size", text_mode(0, 0, adapter_terminal, true),
       "tarvok cannot drive this terminal: set TERM to its type (e.g. TERM=xterm-256color)"},
      {"a type that cannot move the cursor, before any word of its size", dumb(80, 24),
       "tarvok needs a terminal that can move its cursor, and TERM=dumb cannot (its terminfo entry has no cup): "
       "run it in a terminal window, or set TERM to the window's type (e.g. TERM=xterm-256color)"},
  };
  for (const line_case& c : cases) EXPECT_EQ(unusable_terminal_line(c.config), c.line) << c.what;
}

}  // namespace
}  // namespace tarvok::platform
