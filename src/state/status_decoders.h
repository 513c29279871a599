// Decoders of the equipment-type (ET), operating-status (PACOS) and
// maintenance-status (PACMS) answers. `answer` is the whole answer as received,
// "]" included. None of them reads past the answer's end, whatever it holds.
#pragma once

#include <array>
#include <string_view>

#include "state/device_state.h"

namespace tarvok::state {

// Which units' status texts an ET answer replaced; the caller writes them on screen.
struct equipment_update {
  std::array<bool, unit_count> taken{};
};

// The switch unit's ET lists its own type after "-" and the transceivers' after
// "A - " and "B - ". Each of the three is taken when its mark is present, so an
// answer lacking one still yields the others. Sets refresh_edit_request with the
// switch unit's text.
equipment_update decode_switch_equipment(device_state& state, std::string_view answer);

// A transceiver's ET: the whole value line. Unit A also sets refresh_edit_request.
equipment_update decode_unit_equipment(device_state& state, std::string_view answer, int polled_unit);

// The switch unit's PACOS: status row 0 fields 0 to 5, and the transceivers'
// address, baud-rate and parity texts in the comm table. The caller handles
// refresh_edit_request afterwards.
void decode_switch_operating(device_state& state, std::string_view answer);

// The switch unit's PACMS: the four voltages, status row 0 fields 6 to 9.
void decode_switch_maintenance(device_state& state, std::string_view answer);

// A transceiver's PACOS: UCF, RF, UCA, DCF, DCA, SEL of its status row.
void decode_unit_operating(device_state& state, std::string_view answer, int polled_unit);

// A transceiver's PACMS: the two temperatures.
void decode_unit_maintenance(device_state& state, std::string_view answer, int polled_unit);

}  // namespace tarvok::state
