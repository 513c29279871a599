/*
 * Builds the starting rows of the status, pre-select and comm/util tables, and gives the rest of
 * the program access to single entries and their shown flags. make_device_state assembles the rows
 * from one builder per kind of unit; the builders make each cell with entry and add a face name
 * with named. An entry's index in its row is the field number the decoders write to, so moving an
 * entry means changing its index there too. field_at checks its indices and returns a pointer into
 * the caller's device_state, not a copy.
 */
#include "state/field_tables.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tarvok::state {
namespace {

// The text is copied into the entry, but the label is kept as a view, so its characters must
// outlive the entry. The shown flag stays false, so a new entry counts as still to be drawn.
field_entry entry(std::string_view label, std::string_view text, int max_len, int row, int col) {
  field_entry e;
  e.label = label;
  e.value = std::string(text);
  e.max_len = max_len;
  e.row = row;
  e.col = col;
  return e;
}

// Completes an entry that the faces can ask for by name. The name is kept as a view, like the
// label; an entry that does not pass through here or fault_item has no name.
field_entry named(field_entry e, std::string_view name, bool settable, quantity measure = quantity::none) {
  e.name = name;
  e.settable = settable;
  e.measure = measure;
  return e;
}

// A fault item is named as its label names it: " UL = " is "UL".
field_entry fault_item(field_entry e) {
  // For " UL = " the cut at the equals sign leaves " UL ", dropping leading blanks leaves "UL ",
  // and the cut at the next blank leaves "UL". The result points into the label's own characters.
  // A label without an equals sign is used whole.
  std::string_view name = e.label.substr(0, e.label.find('='));
  // For a blank label the search returns npos; the min keeps remove_prefix from going past the
  // end.
  name.remove_prefix(std::min(name.find_first_not_of(' '), name.size()));
  name = name.substr(0, name.find(' '));
  e.name = name;
  return e;
}

// The fault items stand one a row from row 7, in one column.
void add_fault_items(status_row& r, int unit, int col) {
  // The item's field number picks its slot in the row, while its place in the list picks the
  // screen row, so reordering the list moves items on screen without changing their indices.
  int row = 7;
  for (const devices::fault_item& item : devices::type_of(unit).fault_items) {
    r[static_cast<std::size_t>(item.field)] = fault_item(entry(item.label, "XXX", 3, row++, col));
  }
}

// These two make named's bool argument readable in the tables below.
constexpr bool settable = true;
constexpr bool read_only = false;

// Fields 0 to 3 are the ones the state byte fills, 4 and 5 the transceiver addresses, 6 to 9 the
// voltages; the fault items go in by their own field numbers.
status_row switch_status_row() {
  status_row r{};
  r[0] = named(entry("ULS = ", "X  ", 3, 7, 10), "ULS", settable);
  r[1] = named(entry("ULM = ", "XXXX", 4, 8, 10), "ULM", settable);
  r[2] = named(entry("DLS = ", "X  ", 3, 9, 10), "DLS", settable);
  r[3] = named(entry("DLM = ", "XXXX", 4, 10, 10), "DLM", settable);
  r[4] = named(entry("ASA = ", "XXX", 3, 11, 10), "ASA", settable);
  r[5] = named(entry("ASB = ", "XXX", 3, 12, 10), "ASB", settable);
  r[6] = named(entry("XVA = ", "XX.X", 4, 17, 10), "XVA", read_only, quantity::volts);
  r[7] = named(entry("XVB = ", "XX.X", 4, 18, 10), "XVB", read_only, quantity::volts);
  r[8] = named(entry(" 5V = ", "X.X", 4, 19, 10), "5V", read_only, quantity::volts);
  r[9] = named(entry("32V = ", "XX.X", 4, 20, 10), "32V", read_only, quantity::volts);
  add_fault_items(r, switch_unit, 23);
  return r;
}

// Unit A's values start in column 34, unit B's in 60; fault values 15 further right.
status_row unit_status_row(int unit) {
  const int col = unit == unit_a ? 34 : 60;
  status_row r{};
  // Unit B's label is one character shorter. The column given is that of the value, so it does not
  // depend on the label's length.
  r[0] = named(entry(unit == unit_a ? "UCF = " : "UCF= ", "XXXXX.XXX", 9, 7, col), "UCF", settable, quantity::megahertz);
  r[1] = named(entry(" RF = ", "XXX", 3, 8, col), "RF", settable);
  r[2] = named(entry("UCA = ", "XX.X", 4, 9, col), "UCA", settable, quantity::decibels);
  r[3] = named(entry("DCF = ", "XXXXX.XXX", 9, 10, col), "DCF", settable, quantity::megahertz);
  r[4] = named(entry("DCA = ", "XX.X", 4, 11, col), "DCA", settable, quantity::decibels);
  r[5] = named(entry("SEL = ", "XXXX", 4, 12, col), "SEL", settable);
  r[6] = named(entry("UCT = ", "+XX", 3, 17, col + 1), "UCT", read_only, quantity::celsius);
  r[7] = named(entry("DCT = ", "+XX", 3, 18, col + 1), "DCT", read_only, quantity::celsius);
  add_fault_items(r, unit, col + 15);
  return r;
}

// Keeps the pre-select table indexable by unit number although the switch unit has no pre-selects.
// Row and column 0 lie outside the 1-based screen.
preselect_row unused_preselect_row() {
  preselect_row r{};
  for (auto& e : r) e = entry(" ", "X", 1, 0, 0);
  return r;
}

// Pre-select k occupies screen rows 6 + 7(k-1) to 9 + 7(k-1).
constexpr std::array<std::array<std::string_view, 5>, 3> preselect_names{{
    {"PRESET1_PROG", "PRESET1_UCF", "PRESET1_DCF", "PRESET1_UCA", "PRESET1_DCA"},
    {"PRESET2_PROG", "PRESET2_UCF", "PRESET2_DCF", "PRESET2_UCA", "PRESET2_DCA"},
    {"PRESET3_PROG", "PRESET3_UCF", "PRESET3_DCF", "PRESET3_UCA", "PRESET3_DCA"},
}};

preselect_row unit_preselect_row(int unit) {
  const int col = unit == unit_a ? 34 : 60;
  preselect_row r{};
  for (int k = 1; k <= 3; ++k) {
    // Pre-select 2 starts at row 13: its blank field is on row 14, its uplink and downlink values
    // on rows 15 and 16, and its fields are 6 to 11 of the row.
    const int top = 6 + 7 * (k - 1);
    const auto& names = preselect_names[static_cast<std::size_t>(k - 1)];
    r[preselect_field(k, preselect_prog_clr)] = named(entry("PROG/CLR = ", "NO  ", 4, top, col + 6), names[0], settable);
    r[preselect_field(k, preselect_ucf)] =
        named(entry("UCF =", "XXXXX.XXX", 9, top + 2, col), names[1], read_only, quantity::megahertz);
    r[preselect_field(k, preselect_dcf)] =
        named(entry("DCF =", "XXXXX.XXX", 9, top + 3, col), names[2], read_only, quantity::megahertz);
    // This field has no name, and it sits between DCF and UCA in the index order. That is why
    // names[3] and names[4] belong to members 4 and 5.
    r[preselect_field(k, preselect_blank)] = entry("      ", "   ", 3, top + 1, col + 16);
    r[preselect_field(k, preselect_uca)] =
        named(entry("UCA =", "XX.X", 4, top + 2, col + 16), names[3], read_only, quantity::decibels);
    r[preselect_field(k, preselect_dca)] =
        named(entry("DCA =", "XX.X", 4, top + 3, col + 16), names[4], read_only, quantity::decibels);
  }
  return r;
}

// Row 0 (the switch unit) has only the five line fields; its other entries stay empty.
comm_row unit_comm_row(int unit) {
  constexpr std::array<int, unit_count> line_col = {18, 44, 71};
  constexpr std::array<std::string_view, unit_count> address_placeholder = {"X  ", "XX ", "XXX"};
  // The unit indexes these arrays unchecked and must be 0 to 2.
  const int col = line_col[unit];
  comm_row r{};
  r[comm_address] = named(entry("Address   = ", address_placeholder[unit], 3, 6, col), unit == switch_unit ? "ASR" : "AS",
                          settable);
  r[comm_baud_rate] = named(entry("Baud Rate = ", "XXXX ", 5, 7, col), "BR", settable);
  r[comm_parity] = named(entry("Parity    = ", "XX", 2, 8, col), "PS", settable);
  r[comm_acquire] = named(entry("Acquire Comm? = ", "NO ", 3, 10, col + 2), "ACQUIRE", settable);
  r[comm_lock] = named(entry("LOCK = ", "XX", 2, 15, col - 1), "LM", settable);
  // Fields 5 to 11 of the switch unit keep the defaults of field_entry: no text, no name and
  // position 0.
  if (unit == switch_unit) return r;
  r[comm_rfj] = named(entry(" RFJ = ", "XXX", 3, 17, col - 1), "RFJ", settable);
  r[comm_rsw] = named(entry(" RSW = ", "XXX  ", 5, 18, col - 1), "RSW", settable);
  r[comm_lfe] = named(entry(" LFE = ", "XXX", 3, 19, col - 1), "LFE", settable);
  r[comm_lpe] = named(entry(" LPE = ", "XXX", 3, 20, col - 1), "LPE", settable);
  r[comm_clna] = named(entry("CLNA = ", "NO ", 3, 21, col - 1), "CLNA", settable);
  r[comm_chpa] = named(entry("CHPA = ", "NO ", 3, 22, col - 1), "CHPA", settable);
  r[comm_xfe] = named(entry(" XFE = ", "XXX", 3, 23, col - 1), "XFE", settable);
  return r;
}

// A template because the three tables have rows of different lengths; the field limit comes from
// the row type itself. Both indices are checked while still signed, before the casts could turn a
// negative one into a huge one.
template <typename Row>
field_entry* entry_of(std::array<Row, unit_count>& rows, int unit, int field) {
  if (unit < 0 || unit >= unit_count || field < 0 || field >= static_cast<int>(std::tuple_size_v<Row>)) return nullptr;
  return &rows[static_cast<std::size_t>(unit)][static_cast<std::size_t>(field)];
}

// Starts at first_unit so that a table can leave out the switch unit's row.
template <typename Row>
void clear_rows(std::array<Row, unit_count>& rows, int first_unit) {
  for (int unit = first_unit; unit < unit_count; ++unit) {
    for (field_entry& entry : rows[static_cast<std::size_t>(unit)]) entry.shown = false;
  }
}

}  // namespace

field_entry* field_at(device_state& devices, field_table table, int unit, int field) {
  switch (table) {
    case field_table::status: return entry_of(devices.status_fields, unit, field);
    case field_table::preselect: return entry_of(devices.preselect_fields, unit, field);
    case field_table::comm: return entry_of(devices.comm_fields, unit, field);
    case field_table::none: break;
  }
  return nullptr;
}

// The cast picks the overload above, which only looks the entry up and writes nothing; the result
// becomes const again on return.
const field_entry* field_at(const device_state& devices, field_table table, int unit, int field) {
  return field_at(const_cast<device_state&>(devices), table, unit, field);
}

void clear_shown(device_state& devices, field_table table) {
  switch (table) {
    case field_table::status: clear_rows(devices.status_fields, switch_unit); break;
    // Row 0 holds only the unused entries, so clearing starts at unit A.
    case field_table::preselect: clear_rows(devices.preselect_fields, unit_a); break;
    case field_table::comm: clear_rows(devices.comm_fields, switch_unit); break;
    case field_table::none: break;
  }
}

// The unit indexes all three tables directly, so it must be 0 to unit_count - 1.
void clear_unit_shown(device_state& devices, int unit) {
  const auto u = static_cast<std::size_t>(unit);
  for (field_entry& entry : devices.status_fields[u]) entry.shown = false;
  for (field_entry& entry : devices.preselect_fields[u]) entry.shown = false;
  for (field_entry& entry : devices.comm_fields[u]) entry.shown = false;
}

// The order inside each list is the unit number: switch unit, unit A, unit B.
device_state make_device_state() {
  device_state s;
  s.status_fields = {switch_status_row(), unit_status_row(unit_a), unit_status_row(unit_b)};
  s.preselect_fields = {unused_preselect_row(), unit_preselect_row(unit_a), unit_preselect_row(unit_b)};
  s.comm_fields = {unit_comm_row(switch_unit), unit_comm_row(unit_a), unit_comm_row(unit_b)};
  return s;
}

}  // namespace tarvok::state
