/*
 * Takes what a successful probe showed into the unit's comm/util fields, the configuration in
 * memory and the port. The address and rate come from the probe, the parity from the answer. The
 * port is set only once baud_text and user_ps hold the new values, because it is set from them.
 */
#include "search/found_device.h"

#include <array>
#include <string>

#include "link/line_rates.h"
#include "search/acquire_place.h"
#include "search/answer_parity.h"
#include "state/change_rules.h"
#include "state/field_tables.h"

namespace tarvok::search {
namespace {

constexpr std::array<std::string_view, 3> parity_texts{"EV", "OD", "NO"};  // by `user_ps`

// A rate found by probing is written four wide ("600 ", "9600").
std::string found_rate_text(const link::line_rate& rate) {
  // "600" gets one trailing blank; "19200" is longer than four and stays whole.
  std::string text(rate.text);
  if (text.size() < 4) text.resize(4, ' ');
  return text;
}

}  // namespace

void take_found_device(const search_context& c, int unit, const probe& p, std::string_view answer) {
  state::comm_row& row = c.devices.comm_fields[static_cast<std::size_t>(unit)];
  setup::user_setup& setup = c.config.setup;
  const link::line_rate& rate = *link::rate_of_index(p.rate_index);
  setup.user_br = p.rate_index;
  state::store_text(row[state::comm_baud_rate], found_rate_text(rate));
  c.config.baud_text = std::string(rate.text);

  const int parity = parity_of_answer(answer);
  state::store_text(row[state::comm_parity], parity_texts[static_cast<std::size_t>(parity)]);
  setup.user_ps = parity;
  link::apply_line_parameters(c.link, c.line.port, c.config.baud_text, c.config.setup.user_ps);

  const std::string address = std::to_string(p.address);
  state::store_text(row[state::comm_address], address);
  setup.user_addr = p.address;

  show_idle_choice(c, unit, c.screen.text_colour());
  redraw_comm_column(c, unit);
}

void redraw_comm_column(const search_context& c, int unit) {
  state::clear_shown(c.devices, state::field_table::comm);
  // Off the comm/util page the callback is empty, and calling an empty std::function throws.
  if (c.redraw_comm_column) c.redraw_comm_column(unit);
}

}  // namespace tarvok::search
