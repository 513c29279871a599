// The status page: operating, fault and maintenance status of every device.
// Its selectable fields are the operating-status group of each unit.
#include <string_view>

#include "pages/device_page_keys.h"
#include "pages/page_table.h"
#include "run/page.h"
#include "screens/status_screen.h"
#include "state/field_tables.h"

namespace tarvok::pages {
namespace {

using state::switch_unit;

constexpr screens::page_titles title{{"REDUNDANT CONFIGURATION - STATUS SCREEN", 20},
                                     {"SINGLE MVX-7700 CONFIGURATION - STATUS SCREEN", 18}};

bool contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }
// Past the end it gives a zero character, which matches no letter or digit tested here, so a field
// too short for the test takes the default choice.
char at(std::string_view text, std::size_t i) { return i < text.size() ? text[i] : '\0'; }

// Space on SEL: the next programmed pre-select after the one selected (from
// "NONE", the first programmed one); unchanged when there is no other.
std::optional<std::string> next_preselect(const state::device_state& devices, int unit, std::string_view text) {
  const auto& programmed = devices.units[static_cast<std::size_t>(unit)].preset_programmed;
  const char first = at(text, 0);
  const int current = first >= '1' && first <= '3' ? first - '0' : 0;
  for (int i = 1; i <= 3; ++i) {
    const int k = current == 0 ? i : (current + i - 1) % 3 + 1;
    if (k == current) break;
    if (programmed[static_cast<std::size_t>(k - 1)]) return std::string(1, static_cast<char>('0' + k)) + "   ";
  }
  return std::string(text);
}

std::optional<std::string> cycle(const input::field_context& c, int unit, int field, std::string_view text) {
  if (unit == switch_unit) {
    if (field == 0 || field == 2) return contains(text, 'A') ? "B" : "A";         // ULS, DLS
    if (field == 1 || field == 3) return contains(text, 'T') ? "MAN " : "AUTO";  // ULM, DLM
    return std::nullopt;                                                          // ASA, ASB
  }
  if (field == 1) {  // RF: ON, OFF, WRM, ON
    if (at(text, 1) == 'F') return "WRM";
    if (at(text, 1) == 'N') return "OFF";
    return "ON ";
  }
  if (field == 5) return next_preselect(c.devices, unit, text);
  return std::nullopt;  // UCF, UCA, DCF, DCA are typed
}

constexpr run::page_description page{
    .id = screens::page_id::status,
    .title = title,
    .draw = screens::show_status_screen,
    .redraw_unit = screens::draw_status_column,
    .table = state::field_table::status,
    .cycle = cycle,
    .rotation = &devices::device_type::status_polls,
    .marker_cols = {9, 43, 69},
    .message_frame = screens::redraw_box_lines,
    .keys = device_page_keys,
};

}  // namespace

const run::page_description& status_page() { return page; }

}  // namespace tarvok::pages
