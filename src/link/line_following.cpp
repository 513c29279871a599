/*
 * Moves the PC's port and its stored settings together to a new rate or parity. A rate change sets
 * just the port's baud, while a parity change rebuilds the port settings from baud_text and
 * user_ps, so both must be current by then.
 */
#include "link/line_following.h"

#include "link/frames.h"
#include "link/line_rates.h"

namespace tarvok::link {

// The letters the devices' parity texts are told apart by.
int parity_index(std::string_view parity) {
  if (parity.find('E') != std::string_view::npos) return 0;
  // "O" could not decide here, since "OD" and "NO" both hold it.
  if (parity.find('D') != std::string_view::npos) return 1;
  if (parity.find('N') != std::string_view::npos) return 2;
  return -1;
}

void apply_line_parameters(const pc_line& line) {
  link::apply_line_parameters(line.link, line.port, line.config.baud_text, line.config.setup.user_ps);
}

void follow_rate(const pc_line& line, int user_br) {
  const line_rate* rate = rate_of_index(user_br);
  if (rate == nullptr) return;
  line.config.baud_text = std::string(rate->text);
  line.config.setup.user_br = user_br;
  line.port.set_baud(rate->baud);
}

bool follow_baud_rate(const pc_line& line, std::string_view rate) {
  const int index = baud_index(rate);
  if (index < 0) return false;
  follow_rate(line, index);
  return true;
}

bool follow_parity(const pc_line& line, int user_ps) {
  if (user_ps < 0 || user_ps > 2) return false;
  // Stored first, because apply_line_parameters reads the parity from the configuration.
  line.config.setup.user_ps = user_ps;
  apply_line_parameters(line);
  return true;
}

}  // namespace tarvok::link
