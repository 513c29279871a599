/*
 * Builds the placeholder contents of the three field tables and gives bounds-checked access to
 * them. make_device_state fills each table from row builders; the row index is the unit, and the
 * index within a row is the field number the decoders use. field_at returns a pointer into the
 * caller's device_state, so a change made through it reaches the stored entry. The clearing
 * functions reset shown flags only, which marks entries for drawing and leaves their values alone.
 */
#include "state/field_tables.h"

#include <array>
#include <string_view>

namespace tarvok::state {
namespace {

// shown and fault_latch keep their false defaults, so a new entry is due for drawing and carries
// no latched fault. The label is kept as a view, so it must refer to text that outlives the entry,
// as the string literals here do.
field_entry entry(std::string_view label, std::string_view text, int max_len, int row, int col) {
  field_entry e;
  e.label = label;
  e.value = std::string(text);
  e.max_len = max_len;
  e.row = row;
  e.col = col;
  return e;
}

// Same order as switch_texts in fault_texts.cpp; a fault item moved in one table must move in the
// other.
constexpr std::array<std::string_view, 10> switch_fault_labels = {
    "XVA = ", "XVB = ", "P05 = ", "P32 = ", "ULA = ", "ULB = ", "ULS = ", "DLA = ", "DLB = ", "DLS = "};

constexpr std::array<std::string_view, 12> unit_fault_labels = {
    "RST = ", " UL = ", " DL = ", "PS5 = ", "P12 = ", "HPA = ",
    "LNA = ", "ULD = ", "DLD = ", "ILD = ", "UCM = ", "DCM = "};

status_row switch_status_row() {
  status_row r{};
  r[0] = entry("ULS = ", "X  ", 3, 7, 10);
  r[1] = entry("ULM = ", "XXXX", 4, 8, 10);
  r[2] = entry("DLS = ", "X  ", 3, 9, 10);
  r[3] = entry("DLM = ", "XXXX", 4, 10, 10);
  r[4] = entry("ASA = ", "XXX", 3, 11, 10);
  r[5] = entry("ASB = ", "XXX", 3, 12, 10);
  r[6] = entry("XVA = ", "XX.X", 4, 17, 10);
  r[7] = entry("XVB = ", "XX.X", 4, 18, 10);
  r[8] = entry(" 5V = ", "X.X", 4, 19, 10);
  r[9] = entry("32V = ", "XX.X", 4, 20, 10);
  // Labels 0 to 9 go to fields 10 to 19 on screen rows 7 to 16. ULS and DLS therefore occur twice
  // in this row: as positions in fields 0 and 2, and as faults in fields 16 and 19.
  for (int i = 0; i < 10; ++i) r[10 + i] = entry(switch_fault_labels[i], "XXX", 3, 7 + i, 23);
  return r;
}

// Unit A's values start in column 34, unit B's in 60; fault values 15 further right.
status_row unit_status_row(int unit) {
  const int col = unit == unit_a ? 34 : 60;
  status_row r{};
  r[0] = entry(unit == unit_a ? "UCF = " : "UCF= ", "XXXXX.XXX", 9, 7, col);
  r[1] = entry(" RF = ", "XXX", 3, 8, col);
  r[2] = entry("UCA = ", "XX.X", 4, 9, col);
  r[3] = entry("DCF = ", "XXXXX.XXX", 9, 10, col);
  r[4] = entry("DCA = ", "XX.X", 4, 11, col);
  r[5] = entry("SEL = ", "XXXX", 4, 12, col);
  r[6] = entry("UCT = ", "+XX", 3, 17, col + 1);
  r[7] = entry("DCT = ", "+XX", 3, 18, col + 1);
  // Labels 0 to 11 go to fields 8 to 19 on screen rows 7 to 18, in column 49 for unit A and 75 for
  // unit B.
  for (int i = 0; i < 12; ++i) r[8 + i] = entry(unit_fault_labels[i], "XXX", 3, 7 + i, col + 15);
  return r;
}

// The table is indexed by unit, so the switch unit needs a row although it has no pre-selects. Its
// entries sit at position 0, 0, outside the 1-based screen, and clear_shown leaves them out.
preselect_row unused_preselect_row() {
  preselect_row r{};
  for (auto& e : r) e = entry(" ", "X", 1, 0, 0);
  return r;
}

// Pre-select k occupies screen rows 6 + 7(k-1) to 9 + 7(k-1).
preselect_row unit_preselect_row(int unit) {
  const int col = unit == unit_a ? 34 : 60;
  preselect_row r{};
  for (int k = 1; k <= 3; ++k) {
    // The tops are 6, 13 and 20, so the last pre-select ends on screen row 23. The field numbers
    // advance by 6 in step: DCF of pre-select 2 is field 6 + 2 = 8.
    const int top = 6 + 7 * (k - 1);
    r[preselect_field(k, preselect_prog_clr)] = entry("PROG/CLR = ", "NO  ", 4, top, col + 6);
    r[preselect_field(k, preselect_ucf)] = entry("UCF =", "XXXXX.XXX", 9, top + 2, col);
    r[preselect_field(k, preselect_dcf)] = entry("DCF =", "XXXXX.XXX", 9, top + 3, col);
    r[preselect_field(k, preselect_blank)] = entry("      ", "   ", 3, top + 1, col + 16);
    r[preselect_field(k, preselect_uca)] = entry("UCA =", "XX.X", 4, top + 2, col + 16);
    r[preselect_field(k, preselect_dca)] = entry("DCA =", "XX.X", 4, top + 3, col + 16);
  }
  return r;
}

// Row 0 (the switch unit) has only the five line fields; its other entries stay empty.
comm_row unit_comm_row(int unit) {
  constexpr std::array<int, unit_count> line_col = {18, 44, 71};
  constexpr std::array<std::string_view, unit_count> address_placeholder = {"X  ", "XX ", "XXX"};
  // The unit indexes both local arrays unchecked, so it must be 0 to unit_count - 1.
  const int col = line_col[unit];
  comm_row r{};
  r[comm_address] = entry("Address   = ", address_placeholder[unit], 3, 6, col);
  r[comm_baud_rate] = entry("Baud Rate = ", "XXXX ", 5, 7, col);
  r[comm_parity] = entry("Parity    = ", "XX", 2, 8, col);
  r[comm_acquire] = entry("Acquire Comm? = ", "NO ", 3, 10, col + 2);
  r[comm_lock] = entry("LOCK = ", "XX", 2, 15, col - 1);
  // The remaining fields were value-initialised with the row: empty label and text, position 0, 0.
  if (unit == switch_unit) return r;
  r[comm_rfj] = entry(" RFJ = ", "XXX", 3, 17, col - 1);
  r[comm_rsw] = entry(" RSW = ", "XXX  ", 5, 18, col - 1);
  r[comm_lfe] = entry(" LFE = ", "XXX", 3, 19, col - 1);
  r[comm_lpe] = entry(" LPE = ", "XXX", 3, 20, col - 1);
  r[comm_clna] = entry("CLNA = ", "NO ", 3, 21, col - 1);
  r[comm_chpa] = entry("CHPA = ", "NO ", 3, 22, col - 1);
  r[comm_xfe] = entry(" XFE = ", "XXX", 3, 23, col - 1);
  return r;
}

// The row length is taken from the array type, so one template checks the bounds for all three
// tables whatever their row sizes.
template <typename Row>
field_entry* entry_of(std::array<Row, unit_count>& rows, int unit, int field) {
  if (unit < 0 || unit >= unit_count || field < 0 || field >= static_cast<int>(std::tuple_size_v<Row>)) return nullptr;
  return &rows[static_cast<std::size_t>(unit)][static_cast<std::size_t>(field)];
}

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

void clear_shown(device_state& devices, field_table table) {
  switch (table) {
    case field_table::status: clear_rows(devices.status_fields, switch_unit); break;
    case field_table::preselect: clear_rows(devices.preselect_fields, unit_a); break;
    case field_table::comm: clear_rows(devices.comm_fields, switch_unit); break;
    case field_table::none: break;
  }
}

// The unit indexes the three arrays directly and must be a valid row number; field_at is the
// function that tests its range.
void clear_unit_shown(device_state& devices, int unit) {
  const auto u = static_cast<std::size_t>(unit);
  for (field_entry& entry : devices.status_fields[u]) entry.shown = false;
  for (field_entry& entry : devices.preselect_fields[u]) entry.shown = false;
  for (field_entry& entry : devices.comm_fields[u]) entry.shown = false;
}

device_state make_device_state() {
  device_state s;
  // The order of the initialisers is the unit numbering: switch unit, unit A, unit B.
  s.status_fields = {switch_status_row(), unit_status_row(unit_a), unit_status_row(unit_b)};
  s.preselect_fields = {unused_preselect_row(), unit_preselect_row(unit_a), unit_preselect_row(unit_b)};
  s.comm_fields = {unit_comm_row(switch_unit), unit_comm_row(unit_a), unit_comm_row(unit_b)};
  return s;
}

}  // namespace tarvok::state
