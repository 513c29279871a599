#include "route/terminal_answer.h"

#include "state/line_setting_answers.h"

namespace tarvok::route {
namespace {

constexpr int parity_codes[] = {platform::parity_even, platform::parity_odd, platform::parity_none};

// The rate the port runs at, never a refusal's text: every later change of
// the line settings starts from it.
void follow_line_settings(const link::pc_line& line, terminal_answer& a) {
  if (a.text.find("BR_") != std::string::npos) {
    a.rate_answer = true;
    if (const auto setting = state::baud_of_answer(a.text)) link::follow_rate(line, setting->user_br);
  } else if (a.text.find("PS_") != std::string::npos) {
    a.parity_answer = true;
    if (const auto parity = state::parity_of_answer(a.text)) {
      link::follow_parity(line, *parity);
      line.port.set_parity(parity_codes[*parity]);
    }
  }
}

}  // namespace

terminal_answer take_terminal_answer(const link::pc_line& line) {
  terminal_answer a{std::string(line.link.response_buffer.view())};
  line.link.response_buffer.clear();
  if (!a.text.empty() && a.text.find('>') == std::string::npos) a.text[0] = '>';
  follow_line_settings(line, a);
  return a;
}

}  // namespace tarvok::route
