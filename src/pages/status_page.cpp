// The status page: operating, fault and maintenance status of every device.
#include "input/page_opening.h"
#include "pages/page_table.h"
#include "pages/status_polls.h"
#include "run/monitor.h"
#include "screens/status_screen.h"
#include "state/field_tables.h"

namespace tarvok::pages {
namespace {

screens::selection show(run::monitor& m) {
  return screens::show_status_screen(m.screen(), m.colours, m.redundant(), m.devices);
}

void open(run::monitor& m) { input::open_device_page(m, run::page_id::status, show); }

void redraw_unit(run::monitor& m, int unit) {
  if (unit == state::switch_unit) screens::draw_switch_status(m.screen(), m.colours, m.devices);
  else screens::draw_unit_status(m.screen(), m.colours, m.devices, state::transceiver_row(unit));
}

constexpr run::page_description page{
    .id = run::page_id::status,
    .open = open,
    .redraw_unit = redraw_unit,
    .table = state::field_table::status,
    .fields = {.count = {6, 6, 6}, .step = 1},  // the operating-status group of every unit
    .senders = {poll_status_switch, poll_status_unit_a, poll_status_unit_b},
    .marker_cols = {9, 43, 69},
};

}  // namespace

const run::page_description& status_page() { return page; }

}  // namespace tarvok::pages
