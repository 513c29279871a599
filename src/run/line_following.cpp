/*
 * Brings the configuration and the open port into step with a device's new rate or parity. An
 * unknown value is turned away before anything is changed.
 */
#include "run/line_following.h"

#include <string>

#include "run/baud_rates.h"
#include "run/exchange.h"
#include "run/monitor.h"

namespace tarvok::run {

// The letters the devices' parity texts are told apart by.
int parity_index(std::string_view parity) {
  // "OD" and "NO" share the O, so D and N tell them apart.
  if (parity.find('E') != std::string_view::npos) return 0;
  if (parity.find('D') != std::string_view::npos) return 1;
  if (parity.find('N') != std::string_view::npos) return 2;
  return -1;
}

bool follow_baud_rate(monitor& m, std::string_view rate) {
  const int index = baud_index(rate);
  if (index < 0) return false;
  // The text is taken from the table, so "9600 " is stored as "9600".
  m.config.baud_text = baud_text_for_index(index);
  m.config.setup.user_br = index;
  m.serial_port->set_baud(static_cast<std::uint32_t>(std::stoul(m.config.baud_text)));
  return true;
}

bool follow_parity(monitor& m, int user_ps) {
  if (user_ps < 0 || user_ps > 2) return false;
  // Stored first, because apply_line_parameters reads it from the configuration.
  m.config.setup.user_ps = user_ps;
  apply_line_parameters(m);
  return true;
}

}  // namespace tarvok::run
