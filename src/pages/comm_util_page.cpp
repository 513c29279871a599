// The comm/util page: every device's line settings, lock and utility
// switches, each of them selectable and programmable.
#include "pages/comm_util_cycles.h"
#include "pages/device_page_keys.h"
#include "pages/page_opening.h"
#include "pages/page_table.h"
#include "run/session.h"
#include "screens/comm_screen.h"
#include "state/field_tables.h"

namespace tarvok::pages {
namespace {

constexpr screens::page_titles title{{"REDUNDANT CONFIGURATION - COMM/UTIL SCREEN", 19},
                                     {"SINGLE MVX-7700 CONFIGURATION - COMM/UTIL SCREEN", 16}};

screens::selection show(run::session& m) {
  return screens::show_comm_screen(m.screen(), m.colours, title.of(m.redundant()), m.redundant(), m.devices);
}

void open(run::session& m) { open_device_page(m, show); }

void redraw_unit(run::session& m, int unit) {
  if (unit == state::switch_unit) screens::draw_switch_comm(m.screen(), m.colours, m.devices);
  else screens::draw_unit_comm(m.screen(), m.colours, m.devices, unit);
}

constexpr run::page_description page{
    .id = screens::page_id::comm_util,
    .title = title,
    .open = open,
    .redraw_unit = redraw_unit,
    .table = state::field_table::comm,
    .fields = {.count = {5, 12, 12}, .step = 1},  // every field of the page
    .cycle = next_comm_choice,
    .rotation = &devices::device_type::comm_polls,
    .marker_cols = {9, 35, 61},
    .message_frame = screens::redraw_box_lines,
    .keys = device_page_keys,
};

}  // namespace

const run::page_description& comm_util_page() { return page; }

}  // namespace tarvok::pages
