// The search that asks the switch unit: it finds the unit on its own link
// and reports the unit's address, rate and parity.
#include <string>

#include "input/field_editing.h"
#include "link/frames.h"
#include "platform/time/tick_timers.h"
#include "screens/text_drawing.h"
#include "search/acquire_place.h"
#include "search/communication_search.h"
#include "search/found_device.h"
#include "search/search_progress.h"
#include "search/search_session.h"
#include "search/unit_report.h"
#include "state/change_rules.h"
#include "state/field_tables.h"

namespace tarvok::search {
namespace {

const auto bound_ticks = static_cast<std::uint32_t>(switch_search_bound_seconds * platform::ticks_per_second);

// The unit whose settings the switch unit just reported is polled next.
void poll_unit_next(const search_context& c, int unit) {
  c.sched.polled = {true, true, true};
  c.sched.polled[static_cast<std::size_t>(unit)] = false;
}

void take_piece(state::field_entry& entry, const std::optional<std::string>& piece) {
  if (piece) state::store_text(entry, *piece);
}

void take_report(const search_context& c, int unit, const unit_report& report) {
  state::comm_row& row = c.devices.comm_fields[static_cast<std::size_t>(unit)];
  take_piece(row[state::comm_address], report.address);
  const int asa_or_asb = unit == state::unit_a ? state::status_asa : state::status_asb;
  take_piece(c.devices.status_fields[state::switch_unit][static_cast<std::size_t>(asa_or_asb)], report.address);
  take_piece(row[state::comm_baud_rate], report.rate);
  take_piece(row[state::comm_parity], report.parity);
}

// What the switch unit answered: an error ('?') leaves everything as it was.
void take_switch_answer(const search_context& c, int unit, std::string_view answer) {
  if (answer.find('?') != std::string_view::npos) {
    show_idle_choice(c, unit, c.colours.field_colour);
    return;
  }
  if (answer.find("Unable") != std::string_view::npos) {
    // Drawn after the column, which would write the choice over it.
    redraw_comm_column(c, unit);
    show_failed(c, unit);
  } else {
    take_report(c, unit, read_unit_report(answer));
    show_idle_choice(c, unit, c.screen.text_colour());
    redraw_comm_column(c, unit);
  }
  poll_unit_next(c, unit);
}

}  // namespace

void acquire_through_switch(const search_context& c, int unit) {
  search_session s{c, unit};
  const std::string& switch_address = c.devices.comm_fields[state::switch_unit][state::comm_address].value;
  const std::string frame = link::frame_start(switch_address) + "POLL_" + (unit == state::unit_b ? "B" : "A") + "\r";
  begin_search_screen(s);
  const platform::Time started = c.beat.clock.now();
  const auto show_progress = [&] {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(c.beat.clock.now() - started).count();
    show_search_progress(c, switch_search_text(unit, static_cast<int>(seconds), switch_search_bound_seconds));
  };
  show_progress();
  send_search_frame(s, frame, bound_ticks);
  switch (await_search_answer(s, true, show_progress)) {
    case wait_end::answer: take_switch_answer(c, unit, take_search_answer(c)); break;
    case wait_end::key: show_idle_choice(c, unit, c.colours.field_colour); break;
    case wait_end::time_out: show_failed(c, unit); break;
  }
  c.link.response_buffer.clear();
  clear_search_progress(c);
  screens::show_cursor(c.screen, true);
  input::end_edit(c.edit);
}

}  // namespace tarvok::search
