// The pre-select page: the three stored frequency sets of each transceiver,
// each stored or cleared through its PROG/CLR field.
#include <string>
#include <string_view>

#include "input/field_editing.h"
#include "input/selected_field.h"
#include "pages/device_page_keys.h"
#include "pages/page_opening.h"
#include "pages/page_table.h"
#include "pages/preselect_polls.h"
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

int preselect_number(int field) { return field / 6 + 1; }

// Storing and clearing take the transceiver longer than a plain setting. The
// programmed mark changes as the command goes out, so the status page's SEL
// cycle follows it at once.
bool program(run::session& m) {
  m.link.long_timeout = true;
  const state::field_entry* entry = input::selected_field_entry(run::fields_of(m));
  if (entry == nullptr) return true;
  const int k = preselect_number(m.pos.selected_field);
  auto& programmed = m.devices.units[static_cast<std::size_t>(m.pos.selected_unit)].preset_programmed;
  const bool store = entry->value.find('P') != std::string::npos;
  const bool clear = !store && entry->value.find('C') != std::string::npos;
  if (!store && !clear) return true;  // NO: the frame goes out without a command
  m.link.command_frame += (store ? "PGM_" : "CPGM_") + std::to_string(k);
  programmed[static_cast<std::size_t>(k - 1)] = store;
  return true;
}

// An accepted command puts the field back to NO and reads the unit's
// pre-selects next, so the page shows what the unit now holds.
route::answer_verdict take_answer(run::session& m, std::string& value) {
  state::field_entry* entry = input::selected_field_entry(run::fields_of(m));
  if (entry == nullptr || value.size() > static_cast<std::size_t>(entry->max_len)) return route::answer_verdict::refuse;
  entry->value = idle_text;
  entry->shown = false;
  const input::field_context c = run::fields_of(m);
  input::blank_field_head(c);
  input::write_field_text(c, idle_text, m.colours.field_colour);
  polling::poll_transceiver_next(m.sched, m.pos.selected_unit);
  return route::answer_verdict::stored_by_page;
}

constexpr run::page_description page{
    .id = screens::page_id::preselect,
    .title = title,
    .open = open,
    .redraw_unit = redraw_unit,
    .table = state::field_table::preselect,
    .fields = {.count = {0, 3, 3}, .step = 6},  // the PROG/CLR field of each pre-select
    .cycle = cycle,
    .program = program,
    .take_answer = take_answer,
    .senders = {nullptr, poll_preselect_unit_a, poll_preselect_unit_b},
    .marker_cols = {0, 35, 61},
    .message_frame = screens::redraw_box_lines,
    .keys = device_page_keys,
};

}  // namespace

const run::page_description& preselect_page() { return page; }

}  // namespace tarvok::pages
