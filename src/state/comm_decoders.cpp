/*
 * Takes the value out of a comm answer, stores it in the polled unit's row and, only when the text
 * was replaced, passes it on to what depends on it: the address copy in the switch's status row,
 * or the unit's lock flag.
 */
#include "state/comm_decoders.h"

#include <string>

#include "state/change_rules.h"
#include "state/conversions.h"
#include "state/field_tables.h"

namespace tarvok::state {
namespace {

bool has_decoder(int row, int field) {
  switch (field) {
    case comm_address:
    case comm_baud_rate:
    case comm_parity:
    case comm_lock:
      return true;
    case comm_rfj:
    case comm_rsw:
    case comm_lfe:
    case comm_lpe:
    case comm_xfe:
      return row != switch_unit;
    default:
      return false;
  }
}

// RSW, LFE and LPE are options: a unit without one answers error 5.
bool is_option(int field) { return field == comm_rsw || field == comm_lfe || field == comm_lpe; }

void follow_replaced_text(device_state& state, int row, int field, const std::string& text) {
  if (field == comm_address && row != switch_unit) {
    copy_text(state.status_fields[switch_unit][row == unit_a ? status_asa : status_asb], text);
  } else if (field == comm_lock) {
    state.units[row].locked = text.find('L') != std::string::npos;
  }
}

}  // namespace

void decode_comm_value(device_state& state, std::string_view answer, int polled_unit, int field) {
  // Checked first because both numbers index the table below.
  if (polled_unit < 0 || polled_unit >= unit_count || !has_decoder(polled_unit, field)) return;
  field_entry& entry = state.comm_fields[polled_unit][field];
  if (is_error_answer(answer)) {
    // A refusal with a '5' anywhere in it marks an option as N/A; any other refusal leaves the
    // stored text as it was.
    if (is_option(field) && answer.find('5') != std::string_view::npos) store_text(entry, "N/A");
    return;
  }
  if (!has_value_part(answer)) return;
  std::string text(answer_line(answer));
  // "DEP" padded to the length of "INDEP", so the longer text is fully overwritten.
  if (field == comm_rsw && text.starts_with('D')) text += "  ";
  // entry.value is passed, not text, so that the copies start from the text as cut to capacity.
  if (store_text(entry, text)) follow_replaced_text(state, polled_unit, field, entry.value);
}

}  // namespace tarvok::state
