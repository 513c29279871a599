#include "commands/terminal_lines.h"

#include "link/line_rates.h"
#include "state/line_setting_answers.h"

namespace tarvok::commands {

void send_terminal_line(const terminal_line_parts& p, std::string_view line, screens::page_id shown) {
  p.sched.request_screen = shown;
  if (const auto parity = state::parity_of_sent_line(line)) p.config.setup.user_ps = *parity;
  p.link.response_timeout_ticks = link::slow_rate(p.config.setup.user_br) ? terminal_slow_ticks : terminal_ticks;
  link::transmit(p.link, p.line, line);
}

}  // namespace tarvok::commands
