// The two searches that call the bus themselves: the single transceiver and
// the switch unit.
#include <optional>
#include <string>
#include <utility>

#include "input/field_editing.h"
#include "link/frames.h"
#include "link/line_rates.h"
#include "screens/page_frame.h"
#include "screens/text_drawing.h"
#include "search/acquire_place.h"
#include "search/communication_search.h"
#include "search/found_device.h"
#include "search/probe_order.h"
#include "search/search_progress.h"
#include "search/search_session.h"
#include "state/field_tables.h"
#include "state/status_decoders.h"

namespace tarvok::search {
namespace {

struct probing_outcome {
  std::optional<probe> found;
  std::string answer;  // the found device's answer
  bool aborted = false;
};

// Every probe goes out at even parity, 7 data bits: a device at another
// parity still answers, with its parity error.
void set_probing_line(const search_context& c) {
  c.line.port.set_line(link::line_rates[link::rate_19200].baud, platform::parity_even, 7, 2);
  link::install_receive_handler(c.link, c.line.port);
  c.line.port.set_parity(platform::parity_even);
}

std::string probe_frame(const probe& p, std::string_view mnemonic) {
  return link::frame_start(std::to_string(p.address)) + std::string(mnemonic) + "\r";
}

// Probes in order until an answer is taken, a key is pressed or the range is done.
// `takes` decides whether an answer comes from the device searched for.
probing_outcome probe_bus(search_session& s, std::string_view mnemonic, bool (*takes)(std::string_view)) {
  const search_context& c = s.c;
  probing_outcome outcome;
  int line_rate = -1;
  for (std::optional<probe> p = first_probe(); p; p = next_probe(*p)) {
    if (p->rate_index != line_rate) {
      line_rate = p->rate_index;
      c.line.port.set_baud(link::rate_of_index(line_rate)->baud);
    }
    show_search_progress(c, probe_progress_text(*p));
    keep_blink(s);
    send_search_frame(s, probe_frame(*p, mnemonic), link::rate_of_index(p->rate_index)->probe_ticks);
    const wait_end end = await_search_answer(s, false);
    outcome.aborted = stop_asked(c);
    if (end == wait_end::answer) {
      std::string answer = take_search_answer(c);
      if (takes(answer)) {
        outcome.found = *p;
        outcome.answer = std::move(answer);
        return outcome;
      }
    }
    if (outcome.aborted) return outcome;
  }
  return outcome;
}

// After the probing: a key that stopped it puts the port back on the line
// the configuration names, and nothing found leaves the port at 9600 baud
// (even parity, as probed) with the configuration as it was.
void end_probing(search_session& s, const probing_outcome& outcome) {
  const search_context& c = s.c;
  if (outcome.aborted) {
    link::apply_line_parameters(c.link, c.line.port, c.config.baud_text, c.config.setup.user_ps);
    show_idle_choice(c, s.unit, c.colours.field_colour);
  } else if (!outcome.found) {
    c.line.port.set_baud(link::line_rates[link::rate_9600].baud);
    show_failed(c, s.unit);
  }
  clear_search_progress(c);
  screens::show_cursor(c.screen, true);
  input::end_edit(c.edit);
}

probing_outcome probe_for(search_session& s, std::string_view mnemonic, bool (*takes)(std::string_view)) {
  begin_search_screen(s);
  set_probing_line(s.c);
  return probe_bus(s, mnemonic, takes);
}

bool any_answer(std::string_view) { return true; }
// A transceiver answers the switch unit's "DLS_" with its unknown-command error.
bool switch_answer(std::string_view answer) { return answer.find('U') == std::string_view::npos; }

// The switch unit's operating status names the addresses of units A and B.
void read_unit_addresses(search_session& s, const probe& found) {
  const search_context& c = s.c;
  send_search_frame(s, link::frame_start(std::to_string(found.address)) + "PACOS_\r", link::rate_of_index(found.rate_index)->probe_ticks);
  if (await_search_answer(s, false) != wait_end::answer) return;
  state::decode_switch_operating(c.devices, take_search_answer(c));
  for (const int unit : {state::unit_a, state::unit_b}) {
    const state::field_entry& address = c.devices.comm_fields[static_cast<std::size_t>(unit)][state::comm_address];
    screens::write_value_at(c.screen, c.colours, address.row, address.col, address.value, c.colours.field_colour, 3);
  }
  show_idle_choice(c, state::switch_unit, c.colours.field_colour);
}

}  // namespace

void acquire_transceiver(const search_context& c) {
  search_session s{c, state::unit_a};
  const probing_outcome outcome = probe_for(s, "PS_", any_answer);
  if (outcome.found) take_found_device(c, state::unit_a, *outcome.found, outcome.answer);
  end_probing(s, outcome);
}

void acquire_switch_unit(const search_context& c) {
  search_session s{c, state::switch_unit};
  const probing_outcome outcome = probe_for(s, "DLS_", switch_answer);
  if (outcome.found) {
    take_found_device(c, state::switch_unit, *outcome.found, outcome.answer);
    read_unit_addresses(s, *outcome.found);
  }
  end_probing(s, outcome);
}

}  // namespace tarvok::search
