// The status page: operating, fault and maintenance status of every device.
// Its selectable fields are the operating-status group of each unit.
#include <array>
#include <string_view>

#include "input/field_editing.h"
#include "input/selected_field.h"
#include "pages/device_page_keys.h"
#include "pages/page_opening.h"
#include "pages/page_table.h"
#include "run/layer_contexts.h"
#include "run/session.h"
#include "screens/page_frame.h"
#include "screens/status_screen.h"
#include "state/field_tables.h"

namespace tarvok::pages {
namespace {

using state::switch_unit;

constexpr screens::page_titles title{{"REDUNDANT CONFIGURATION - STATUS SCREEN", 20},
                                     {"SINGLE MVX-7700 CONFIGURATION - STATUS SCREEN", 18}};

screens::selection show(run::session& m) {
  return screens::show_status_screen(m.screen(), m.colours, title.of(m.redundant()), m.redundant(), m.devices);
}

void open(run::session& m) { open_device_page(m, show); }

void redraw_unit(run::session& m, int unit) {
  if (unit == switch_unit) screens::draw_switch_status(m.screen(), m.colours, m.devices);
  else screens::draw_unit_status(m.screen(), m.colours, m.devices, state::transceiver_row(unit));
}

bool contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }
char at(std::string_view text, std::size_t i) { return i < text.size() ? text[i] : '\0'; }

// Space on SEL: the next programmed pre-select after the one selected (from
// "NONE", the first programmed one); unchanged when there is no other.
std::optional<std::string> next_preselect(const run::session& m, int unit, std::string_view text) {
  const auto& programmed = m.devices.units[static_cast<std::size_t>(unit)].preset_programmed;
  const char first = at(text, 0);
  const int current = first >= '1' && first <= '3' ? first - '0' : 0;
  for (int i = 1; i <= 3; ++i) {
    const int k = current == 0 ? i : (current + i - 1) % 3 + 1;
    if (k == current) break;
    if (programmed[static_cast<std::size_t>(k - 1)]) return std::string(1, static_cast<char>('0' + k)) + "   ";
  }
  return std::string(text);
}

std::optional<std::string> cycle(run::session& m, int unit, int field, std::string_view text) {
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
  if (field == 5) return next_preselect(m, unit, text);
  return std::nullopt;  // UCF, UCA, DCF, DCA are typed
}

constexpr run::page_description page{
    .id = screens::page_id::status,
    .title = title,
    .open = open,
    .redraw_unit = redraw_unit,
    .table = state::field_table::status,
    .fields = {.count = {6, 6, 6}, .step = 1},
    .cycle = cycle,
    .rotation = &devices::device_type::status_polls,
    .marker_cols = {9, 43, 69},
    .message_frame = screens::redraw_box_lines,
    .keys = device_page_keys,
};

}  // namespace

const run::page_description& status_page() { return page; }

}  // namespace tarvok::pages
