// The pre-select page: the three stored frequency sets of each transceiver,
// each stored or cleared through its PROG/CLR field.
#include <string>
#include <string_view>

#include "input/field_editing.h"
#include "input/selected_field.h"
#include "pages/device_page_keys.h"
#include "pages/page_opening.h"
#include "pages/page_table.h"
#include "run/layer_contexts.h"
#include "run/session.h"
#include "screens/preselect_screen.h"
#include "state/field_tables.h"

namespace tarvok::pages {
namespace {

constexpr std::string_view idle_text = "NO  ";
constexpr screens::page_titles title{{"REDUNDANT CONFIGURATION - PRE-SELECT SCREEN", 18},
                                     {"SINGLE MVX-7700 CONFIGURATION - PRE-SELECT SCREEN", 16}};

screens::selection show(run::session& m) {
  return screens::show_preselect_screen(m.screen(), m.colours, title.of(m.redundant()), m.redundant(), m.devices);
}

void open(run::session& m) { open_device_page(m, show); }

// The switch unit has no pre-selects; its turn is skipped on this page.
void redraw_unit(run::session& m, int unit) { screens::draw_unit_preselects(m.screen(), m.colours, m.devices, unit); }

// Every selectable field is a PROG/CLR field: NO, PROG, CLR, NO.
std::optional<std::string> cycle(run::session&, int, int, std::string_view text) {
  if (text.starts_with('N')) return "PROG";
  if (text.starts_with('P')) return "CLR ";
  return std::string(idle_text);
}

constexpr run::page_description page{
    .id = screens::page_id::preselect,
    .title = title,
    .open = open,
    .redraw_unit = redraw_unit,
    .table = state::field_table::preselect,
    .fields = {.count = {0, 3, 3}, .step = 6},  // the PROG/CLR field of each pre-select
    .cycle = cycle,
    .rotation = &devices::device_type::preselect_polls,
    .marker_cols = {0, 35, 61},
    .message_frame = screens::redraw_box_lines,
    .keys = device_page_keys,
};

}  // namespace

const run::page_description& preselect_page() { return page; }

}  // namespace tarvok::pages
