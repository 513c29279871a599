/*
 * Sends an answer to the decoding function that its request row names, and tells the caller what
 * to follow up. The decoders write their results into the device tables; the returned
 * answer_changes carries only the table concerned, the flags for status texts and operating
 * readings, and the new faults.
 */
#include "state/answer_decoding.h"

#include "state/comm_decoders.h"
#include "state/preselect_decoders.h"
#include "state/status_decoders.h"

namespace tarvok::state {

answer_changes decode_answer(device_state& devices, const link::request_row& request, std::string_view answer,
                             int polled_unit) {
  using link::decoder;
  // Whatever a case does not set keeps its default: no table, no status text, no operating
  // reading, no faults.
  answer_changes changes;
  switch (request.decode) {
    case decoder::switch_equipment: changes.status_text_taken = decode_switch_equipment(devices, answer).taken; break;
    case decoder::unit_equipment:
      changes.status_text_taken = decode_unit_equipment(devices, answer, polled_unit).taken;
      break;
    case decoder::switch_operating:
      decode_switch_operating(devices, answer);
      // Set whatever the decoder found: naming a table does not prove that an entry in it was
      // replaced.
      changes.table = field_table::status;
      changes.operating_read = true;
      break;
    case decoder::switch_maintenance:
      decode_switch_maintenance(devices, answer);
      changes.table = field_table::status;
      break;
    case decoder::switch_faults:
      changes.faults = decode_switch_faults(devices, answer);
      changes.table = field_table::status;
      break;
    case decoder::unit_operating:
      decode_unit_operating(devices, answer, polled_unit);
      changes.table = field_table::status;
      changes.operating_read = true;
      break;
    case decoder::unit_maintenance:
      decode_unit_maintenance(devices, answer, polled_unit);
      changes.table = field_table::status;
      break;
    case decoder::unit_faults:
      // The request type goes along because the equipment named in a fault depends on it before
      // the row.
      changes.faults = decode_unit_faults(devices, answer, polled_unit, request.type);
      changes.table = field_table::status;
      break;
    case decoder::preselects:
      decode_preselects(devices, answer, polled_unit);
      changes.table = field_table::preselect;
      break;
    case decoder::programmed: decode_programmed(devices, answer, polled_unit); break;
    case decoder::comm_value:
      decode_comm_value(devices, answer, polled_unit, request.comm_field);
      changes.table = field_table::comm;
      break;
  }
  return changes;
}

}  // namespace tarvok::state
