// The comm/util page: every device's line settings, lock and utility
// switches, each of them selectable and programmable.
#include "pages/comm_util_cycles.h"
#include "pages/device_page_keys.h"
#include "pages/page_table.h"
#include "run/page.h"
#include "screens/comm_screen.h"

namespace tarvok::pages {
namespace {

// The redundant title comes first and the single one second; title.of picks between them.
constexpr screens::page_titles title{{"REDUNDANT CONFIGURATION - COMM/UTIL SCREEN", 19},
                                     {"SINGLE MVX-7700 CONFIGURATION - COMM/UTIL SCREEN", 16}};

constexpr run::page_description page{
    .id = screens::page_id::comm_util,
    .title = title,
    .draw = screens::show_comm_screen,
    .redraw_unit = screens::draw_comm_column,
    .table = state::field_table::comm,
    .cycle = next_comm_choice,
    .rotation = &devices::device_type::comm_polls,
    .marker_cols = {9, 35, 61},
    .message_frame = screens::redraw_box_lines,
    .keys = device_page_keys,
};

}  // namespace

// Refers to a constant with static lifetime, so callers may keep the reference.
const run::page_description& comm_util_page() { return page; }

}  // namespace tarvok::pages
