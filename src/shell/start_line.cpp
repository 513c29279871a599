/*
 * Puts together the one line that tells what is polled, over which port and for which faces. It
 * only reads the session, and a part the configuration leaves open is said in words rather than
 * left blank.
 */
#include "shell/start_line.h"

#include <array>
#include <cctype>

#include "run/session.h"
#include "state/field_tables.h"

namespace tarvok::shell {
namespace {

// A device's address as the comm/util page holds it from the configuration.
std::string address_of(const run::session& m, int unit) {
  std::string text = m.devices.comm_fields[static_cast<std::size_t>(unit)][state::comm_address].value;
  // "11  " has its last non-blank at 1, so the cut at 2 leaves "11". In an all-blank field nothing
  // is found, npos + 1 wraps to 0 and the text becomes empty.
  text.erase(text.find_last_not_of(' ') + 1);
  const bool number = !text.empty() && std::isdigit(static_cast<unsigned char>(text[0]));
  return number ? text : "(no address)";
}

std::string devices_text(const run::session& m) {
  if (!m.redundant()) return "the transceiver at " + address_of(m, state::unit_a);
  return "switch unit " + address_of(m, state::switch_unit) + ", unit A " + address_of(m, state::unit_a) +
         ", unit B " + address_of(m, state::unit_b);
}

std::string line_text(const run::session& m) {
  static constexpr std::array<const char*, 3> parities{"even parity", "odd parity", "no parity"};
  const int user_ps = m.config.setup.user_ps;
  const std::string rate = m.config.baud_text.empty() ? "the port's own rate" : m.config.baud_text + " baud";
  // The range is tested before the value becomes an index: 1 gives "odd parity", while -1 or 3
  // gives the port's own.
  const std::string parity = user_ps >= 0 && user_ps <= 2 ? parities[static_cast<std::size_t>(user_ps)] : "the port's own parity";
  return rate + ", " + parity;
}

}  // namespace

std::string start_line_text(const run::session& m) {
  return "polling " + devices_text(m) + " on " + m.platform.port_name(m.config.setup.com_port) + " at " + line_text(m) +
         "; serving " + run::faces_text(m.platform.faces);
}

}  // namespace tarvok::shell
