// The pre-select page: the three stored frequency sets of each transceiver.
#include "input/page_opening.h"
#include "pages/page_table.h"
#include "pages/preselect_polls.h"
#include "run/monitor.h"
#include "screens/preselect_screen.h"
#include "state/field_tables.h"

namespace tarvok::pages {
namespace {

screens::selection show(run::monitor& m) {
  return screens::show_preselect_screen(m.screen(), m.colours, m.redundant(), m.devices);
}

void open(run::monitor& m) { input::open_device_page(m, run::page_id::preselect, show); }

// The switch unit has no pre-selects; its turn is skipped on this page.
void redraw_unit(run::monitor& m, int unit) { screens::draw_unit_preselects(m.screen(), m.colours, m.devices, unit); }

constexpr run::page_description page{
    .id = run::page_id::preselect,
    .open = open,
    .redraw_unit = redraw_unit,
    .table = state::field_table::preselect,
    .fields = {.count = {0, 3, 3}, .step = 6},  // the PROG/CLR field of each pre-select
    .senders = {nullptr, poll_preselect_unit_a, poll_preselect_unit_b},
    .marker_cols = {0, 35, 61},
};

}  // namespace

const run::page_description& preselect_page() { return page; }

}  // namespace tarvok::pages
