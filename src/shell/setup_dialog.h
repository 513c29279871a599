// The questions that build the configuration when tarvok.ini is not used.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/screen.h"
#include "setup/user_setup.h"

namespace tarvok::shell {

using setup::configuration;
using setup::user_setup;

struct dialog_io {
  std::function<std::string()> read_line;  // one echoed line at the text position, without its line end
  std::function<void()> wait_key;          // one keystroke, not echoed
};

// Asks the questions under the start-up question (the screen is not cleared)
// and fills the setup and baud_text. Writing tarvok.ini is the caller's step.
// A port named on the command line is shown instead of the COM1 to COM4
// question, and com_port keeps what it holds.
void setup_dialog(platform::Screen& screen, const dialog_io& io, configuration& config,
                  const std::optional<std::string>& named_port = std::nullopt);

// The rules for each answer.
int parse_system_answer(std::string_view answer);   // 1 redundant, 0 single
int parse_address_answer(std::string_view answer);  // taken as typed, no range test
int parse_port_answer(std::string_view answer);     // 0 to 3
struct baud_answer {
  int user_br;
  std::string baud_text;
};
baud_answer parse_baud_answer(std::string_view answer);
int parse_parity_answer(std::string_view answer);   // 0 even, 1 odd, 2 none
int parse_display_answer(std::string_view answer);  // 1 LCD

}  // namespace tarvok::shell
