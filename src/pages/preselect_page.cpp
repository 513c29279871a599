// The pre-select page: the three stored frequency sets of each transceiver,
// each stored or cleared through its PROG/CLR field.
#include <string>
#include <string_view>

#include "pages/device_page_keys.h"
#include "pages/page_table.h"
#include "run/page.h"
#include "screens/preselect_screen.h"

namespace tarvok::pages {
namespace {

constexpr std::string_view idle_text = "NO  ";

constexpr screens::page_titles title{{"REDUNDANT CONFIGURATION - PRE-SELECT SCREEN", 18},
                                     {"SINGLE MVX-7700 CONFIGURATION - PRE-SELECT SCREEN", 16}};

// Every selectable field is a PROG/CLR field: NO, PROG, CLR, NO.
std::optional<std::string> cycle(const input::field_context&, int, int, std::string_view text) {
  if (text.starts_with('N')) return "PROG";
  if (text.starts_with('P')) return "CLR ";
  return std::string(idle_text);
}

constexpr run::page_description page{
    .id = screens::page_id::preselect,
    .title = title,
    .draw = screens::show_preselect_screen,
    // The switch unit has no pre-selects; its turn is skipped on this page.
    .redraw_unit = screens::draw_unit_preselects,
    .table = state::field_table::preselect,
    .cycle = cycle,
    .rotation = &devices::device_type::preselect_polls,
    .marker_cols = {0, 35, 61},
    .message_frame = screens::redraw_box_lines,
    .keys = device_page_keys,
};

}  // namespace

const run::page_description& preselect_page() { return page; }

}  // namespace tarvok::pages
