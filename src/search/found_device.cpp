#include "search/found_device.h"

#include <array>
#include <string>

#include "run/exchange.h"
#include "run/monitor.h"
#include "search/acquire_place.h"
#include "search/answer_parity.h"
#include "search/search_rates.h"
#include "state/change_rules.h"
#include "state/field_tables.h"

namespace tarvok::search {
namespace {

constexpr std::array<std::string_view, 3> parity_texts{"EV", "OD", "NO"};  // by `user_ps`

}  // namespace

void take_found_device(run::monitor& m, int unit, const probe& p, std::string_view answer) {
  state::comm_row& row = m.devices.comm_fields[static_cast<std::size_t>(unit)];
  setup::user_setup& setup = m.config.setup;
  const search_rate& rate = rate_at(p.rate_index);
  setup.user_br = p.rate_index;
  state::store_text(row[state::comm_baud_rate], rate.field_text);
  m.config.baud_text = std::string(rate.baud_text);

  const int parity = parity_of_answer(answer);
  state::store_text(row[state::comm_parity], parity_texts[static_cast<std::size_t>(parity)]);
  setup.user_ps = parity;
  run::apply_line_parameters(m);

  const std::string address = std::to_string(p.address);
  state::store_text(row[state::comm_address], address);
  setup.user_addr = p.address;

  show_idle_choice(m, unit, m.screen().text_colour());
  redraw_comm_column(m, unit);
}

void redraw_comm_column(run::monitor& m, int unit) {
  state::clear_shown(m.devices, state::field_table::comm);
  const run::page_description* page = run::page_shown(m);
  if (page != nullptr && page->id == run::page_id::comm_util && page->redraw_unit != nullptr) {
    page->redraw_unit(m, unit);
  }
}

}  // namespace tarvok::search
