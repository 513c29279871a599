// The status page: operating, fault and maintenance status of every device.
// Its selectable fields are the operating-status group of each unit.
#include <array>
#include <string_view>

#include "input/field_editing.h"
#include "input/selected_field.h"
#include "pages/device_page_keys.h"
#include "pages/page_opening.h"
#include "pages/page_table.h"
#include "pages/status_polls.h"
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
// Past the end it gives a zero character, which matches no letter or digit tested here, so a field
// too short for the test takes the default choice.
char at(std::string_view text, std::size_t i) { return i < text.size() ? text[i] : '\0'; }

// Space on SEL: the next programmed pre-select after the one selected (from
// "NONE", the first programmed one); unchanged when there is no other.
std::optional<std::string> next_preselect(const run::session& m, int unit, std::string_view text) {
  const auto& programmed = m.devices.units[static_cast<std::size_t>(unit)].preset_programmed;
  const char first = at(text, 0);
  const int current = first >= '1' && first <= '3' ? first - '0' : 0;
  for (int i = 1; i <= 3; ++i) {
    // With 2 selected the candidates are 3, then 1, then 2 itself, which ends the search; with
    // none selected they are 1, 2, 3. preset_programmed counts from 0, hence k - 1 below.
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
    // The second letter tells the settings apart: F in OFF, N in ON, R in WRM, which falls through
    // to ON.
    if (at(text, 1) == 'F') return "WRM";
    if (at(text, 1) == 'N') return "OFF";
    return "ON ";
  }
  if (field == 5) return next_preselect(m, unit, text);
  return std::nullopt;  // UCF, UCA, DCF, DCA are typed
}

constexpr std::array<std::string_view, 6> switch_commands{"ULS_", "ULM_", "DLS_", "DLM_", "ASA_", "ASB_"};
// The position in each list is the field number, and cycle, show_rf_off and take_answer rely on
// the same numbers: 1 is RF, 5 is SEL. Reordering a list alone would send a value under another
// field's mnemonic.
constexpr std::array<std::string_view, 6> unit_commands{"UCF_", "RF_", "UCA_", "DCF_", "DCA_", "SEL_"};
constexpr int sel_field = 5;

bool program(run::session& m) {
  const int unit = m.pos.selected_unit;
  const int field = m.pos.selected_field;
  // Both lists hold six commands, so this one test guards the index for the switch unit and the
  // transceivers alike.
  if (field < 0 || field >= static_cast<int>(unit_commands.size())) return true;
  const auto& commands = unit == switch_unit ? switch_commands : unit_commands;
  m.link.command_frame += commands[static_cast<std::size_t>(field)];
  // The value follows its mnemonic directly: RF with OFF adds RF_OFF to what command_frame already
  // holds.
  if (const state::field_entry* entry = input::selected_field_entry(run::fields_of(m))) m.link.command_frame += entry->value;
  // Loading a pre-select takes the transceiver longer than a plain setting.
  m.link.long_timeout = unit != switch_unit && field == sel_field;
  return true;
}

// A new up-converter frequency switches the transmitter off at the device.
void show_rf_off(run::session& m, int unit) {
  // Index 1 is RF. The stored value is changed first and the drawing takes its text from it, so
  // field and screen agree.
  state::field_entry& rf = m.devices.status_fields[static_cast<std::size_t>(unit)][1];
  rf.value = "OFF";
  rf.shown = false;
  const screens::kept_text_position keep(m.screen());
  m.screen().set_text_colour(m.colours.field_colour);
  screens::write_at(m.screen(), rf.row, rf.col, rf.value);
  m.screen().set_text_colour(m.colours.text_colour);
}

route::answer_verdict take_answer(run::session& m, std::string& value) {
  const state::field_entry* entry = input::selected_field_entry(run::fields_of(m));
  // This test stands before the side effects below, so a refused answer neither shows RF off, nor
  // asks for a re-read, nor changes an address.
  if (entry == nullptr || value.size() > static_cast<std::size_t>(entry->max_len)) return route::answer_verdict::refuse;
  const int unit = m.pos.selected_unit;
  const int field = m.pos.selected_field;
  if (unit != switch_unit && field == 0) {
    show_rf_off(m, unit);
  } else if (unit != switch_unit && field == sel_field) {
    m.polls.pacos_reread = unit;  // 1 unit A, 2 unit B: read what the pre-select loaded
  } else if (unit == switch_unit && (field == state::status_asa || field == state::status_asb)) {
    const int transceiver = field == state::status_asa ? state::unit_a : state::unit_b;
    // The address is kept in the communications fields too, where duplicate_address looks for it;
    // without this copy the polls would go on comparing the old one.
    m.devices.comm_fields[static_cast<std::size_t>(transceiver)][state::comm_address].value = value;
  }
  return route::answer_verdict::store;
}

// The three field counts and the three senders stand in the order switch unit, unit A, unit B.
// Each count of 6 matches the length of the command lists that program indexes by field.
constexpr run::page_description page{
    .id = screens::page_id::status,
    .title = title,
    .open = open,
    .redraw_unit = redraw_unit,
    .table = state::field_table::status,
    .fields = {.count = {6, 6, 6}, .step = 1},
    .cycle = cycle,
    .program = program,
    .take_answer = take_answer,
    .senders = {poll_status_switch, poll_status_unit_a, poll_status_unit_b},
    .marker_cols = {9, 43, 69},
    .message_frame = screens::redraw_box_lines,
    .keys = device_page_keys,
};

}  // namespace

const run::page_description& status_page() { return page; }

}  // namespace tarvok::pages
