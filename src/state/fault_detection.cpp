/*
 * Turns the fault characters of an answer into field texts and collects the faults that are new.
 * decode_faults walks a bit table and hands each field to mark_fault or mark_ok, which move it
 * between "N/A", "FLT", "OK*" and "OK ". The fault_latch flag remembers a fault after it has gone,
 * until clear_fault_latches drops it; the field's text follows at a later answer.
 */
#include "state/fault_detection.h"

#include <array>
#include <span>

#include "state/conversions.h"
#include "state/fault_texts.h"
#include "state/field_tables.h"

namespace tarvok::state {
namespace {

// Where a fault field's report sits: a character of the value and two of its
// bits, tested as they come (no hexadecimal conversion). na_bit 0: never n/a.
struct fault_bits {
  int field;
  std::size_t character;
  unsigned na_bit;
  unsigned fault_bit;
};

// For example, a 'B' (0x42) as character 1 reports field 13 as OK (0x01 clear), field 14 as a
// fault (0x20 clear, 0x02 set) and field 15 as not available (0x40 set).
constexpr std::array<fault_bits, 10> switch_bits = {{
    {10, 0, 0x00, 0x01},
    {11, 0, 0x00, 0x02},
    {12, 0, 0x00, 0x04},
    {13, 1, 0x00, 0x01},
    {14, 1, 0x20, 0x02},
    {15, 1, 0x40, 0x04},
    {16, 2, 0x10, 0x01},
    {17, 2, 0x20, 0x02},
    {18, 2, 0x40, 0x04},
    {19, 3, 0x10, 0x01},
}};

constexpr std::array<fault_bits, 12> transceiver_bits = {{
    {8, 0, 0x00, 0x01},
    {9, 0, 0x20, 0x02},
    {10, 0, 0x40, 0x04},
    {11, 1, 0x00, 0x01},
    {12, 1, 0x00, 0x02},
    {13, 1, 0x40, 0x04},
    {14, 2, 0x10, 0x01},
    {15, 2, 0x20, 0x02},
    {16, 2, 0x40, 0x04},
    {17, 3, 0x00, 0x01},
    {18, 3, 0x20, 0x02},
    {19, 3, 0x40, 0x04},
}};

bool holds(const field_entry& entry, char c) { return entry.value.find(c) != std::string::npos; }

void replace(field_entry& entry, std::string_view text) {
  entry.value = std::string(text);
  entry.shown = false;
}

new_faults decode_faults(status_row& row, int unit, std::string_view answer, std::span<const fault_bits> table,
                         std::string_view equipment) {
  new_faults found;
  if (is_error_answer(answer)) return found;
  const std::string_view value = answer_value(answer);
  for (const auto& bits : table) {
    // A short answer leaves the fields it does not reach as they were, rather than passing them as
    // OK.
    if (!has_group(value, bits.character, 1)) continue;
    const unsigned code = static_cast<unsigned char>(value[bits.character]);
    field_entry& entry = row[bits.field];
    // Tested before the fault bit, so a field with both bits set is N/A and records no fault.
    if (code & bits.na_bit) {
      mark_fault(entry, true);
    } else if (code & bits.fault_bit) {
      if (mark_fault(entry, false)) found.push_back({equipment, fault_text(unit, bits.field)});
    } else {
      mark_ok(entry);
    }
  }
  return found;
}

}  // namespace

std::string_view fault_equipment(link::request request_type, int row) {
  if (request_type == link::request::switch_pacfs) return "CPX";
  if (request_type == link::request::unit_a_pacfs) return "Unit A";
  if (request_type == link::request::unit_b_pacfs) return "Unit B";
  if (row == switch_unit) return "CPX";
  return row == unit_a ? "Unit A" : "Unit B";
}

bool mark_fault(field_entry& entry, bool not_available) {
  if (not_available) {
    // One letter tells the texts apart: of those written here, only "N/A" holds an 'N' and only
    // "FLT" an 'F'.
    if (holds(entry, 'N')) {
      entry.shown = true;
    } else {
      replace(entry, "N/A");
    }
    return false;
  }
  // Already "FLT": a lasting fault is not recorded again on every poll.
  if (holds(entry, 'F')) {
    entry.shown = true;
    return false;
  }
  // An "OK*" field that fails again comes through here too, so the fault's return is reported as
  // new.
  replace(entry, "FLT");
  entry.fault_latch = true;
  return true;
}

// A latched "FLT" becomes "OK*" and stays so while the latch is set; once that is cleared, the
// next good answer makes it "OK ". A "FLT" whose latch was cleared goes straight to "OK ".
void mark_ok(field_entry& entry) {
  if (!entry.fault_latch && holds(entry, '*')) {
    replace(entry, "OK ");
  } else if (entry.fault_latch && holds(entry, 'F')) {
    replace(entry, "OK*");
  } else if (holds(entry, 'F') || holds(entry, 'X')) {
    replace(entry, "OK ");
  } else {
    entry.shown = true;
  }
}

new_faults decode_switch_faults(device_state& state, std::string_view answer) {
  return decode_faults(state.status_fields[switch_unit], switch_unit, answer, switch_bits,
                       fault_equipment(link::request::switch_pacfs, switch_unit));
}

new_faults decode_unit_faults(device_state& state, std::string_view answer, int polled_unit, link::request request_type) {
  const int row = transceiver_row(polled_unit);
  return decode_faults(state.status_fields[row], row, answer, transceiver_bits, fault_equipment(request_type, row));
}

void clear_fault_latches(device_state& state) {
  for (int u = 0; u < unit_count; ++u) {
    for (int f = first_fault_field(u); f < status_field_count; ++f) state.status_fields[u][f].fault_latch = false;
  }
}

}  // namespace tarvok::state
