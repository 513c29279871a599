#include "state/response_dispatcher.h"

#include <array>
#include <string>

#include "faultlog/fault_recorder.h"
#include "input/field_editing.h"
#include "screens/page_frame.h"
#include "screens/status_screen.h"
#include "shell/monitor.h"
#include "state/comm_decoders.h"
#include "state/fault_detection.h"
#include "state/field_tables.h"
#include "state/preselect_decoders.h"
#include "state/status_decoders.h"

namespace tarvok::state {
namespace {

enum class decoder {
  switch_equipment,
  unit_equipment,
  switch_operating,
  switch_maintenance,
  switch_faults,
  unit_operating,
  unit_maintenance,
  unit_faults,
  preselects,
  programmed,
  comm_value,
};

enum class redraw { none, status_column, preselect_column, comm_column, comm_column_on_comm_screen };

struct route {
  int request_type;
  decoder decode;
  redraw then;
  int comm_field = -1;  // for comm_value
};

constexpr std::array routes{
    route{1, decoder::switch_equipment, redraw::none},
    route{2, decoder::switch_operating, redraw::status_column},
    route{3, decoder::switch_maintenance, redraw::status_column},
    route{4, decoder::switch_faults, redraw::status_column},
    route{5, decoder::unit_equipment, redraw::none},
    route{6, decoder::unit_operating, redraw::status_column},
    route{7, decoder::unit_maintenance, redraw::status_column},
    route{8, decoder::unit_faults, redraw::status_column},
    route{9, decoder::unit_equipment, redraw::none},
    route{10, decoder::unit_operating, redraw::status_column},
    route{11, decoder::unit_maintenance, redraw::status_column},
    route{12, decoder::unit_faults, redraw::status_column},
    route{21, decoder::preselects, redraw::preselect_column},
    route{22, decoder::preselects, redraw::preselect_column},
    route{31, decoder::comm_value, redraw::comm_column, comm_address},
    route{32, decoder::comm_value, redraw::comm_column, comm_baud_rate},
    route{33, decoder::comm_value, redraw::comm_column, comm_parity},
    route{34, decoder::comm_value, redraw::comm_column_on_comm_screen, comm_lock},
    route{35, decoder::comm_value, redraw::comm_column, comm_address},
    route{36, decoder::comm_value, redraw::comm_column, comm_baud_rate},
    route{37, decoder::comm_value, redraw::comm_column, comm_parity},
    route{38, decoder::comm_value, redraw::comm_column_on_comm_screen, comm_lock},
    route{39, decoder::comm_value, redraw::comm_column, comm_rfj},
    route{40, decoder::comm_value, redraw::comm_column, comm_lfe},
    route{41, decoder::comm_value, redraw::comm_column, comm_address},
    route{42, decoder::comm_value, redraw::comm_column, comm_baud_rate},
    route{43, decoder::comm_value, redraw::comm_column, comm_parity},
    route{44, decoder::comm_value, redraw::comm_column_on_comm_screen, comm_lock},
    route{45, decoder::comm_value, redraw::comm_column, comm_rfj},
    route{46, decoder::comm_value, redraw::comm_column, comm_lfe},
    route{50, decoder::programmed, redraw::none},
    route{51, decoder::programmed, redraw::none},
    route{60, decoder::comm_value, redraw::comm_column, comm_xfe},
    route{61, decoder::comm_value, redraw::comm_column, comm_xfe},
    route{70, decoder::comm_value, redraw::comm_column, comm_lpe},
    route{71, decoder::comm_value, redraw::comm_column, comm_lpe},
    route{80, decoder::comm_value, redraw::comm_column, comm_rsw},
    route{81, decoder::comm_value, redraw::comm_column, comm_rsw},
};

const route* find_route(int request_type) {
  for (const route& r : routes) {
    if (r.request_type == request_type) return &r;
  }
  return nullptr;
}

void show_status_texts(shell::monitor& m, const equipment_update& update) {
  for (int unit = 0; unit < unit_count; ++unit) {
    if (update.taken[unit]) screens::write_status_text(m.screen(), m.devices, unit);
  }
}

// An equipment answer just brought a device back; the selected field's value
// may have changed under the edit buffers.
void refresh_edit_buffers(shell::monitor& m) {
  if (!m.devices.refresh_edit_request) return;
  input::load_selected_field(m);
  m.devices.refresh_edit_request = false;
}

void decode(shell::monitor& m, const route& r, std::string_view answer) {
  device_state& devices = m.devices;
  const int unit = m.sched.polled_unit;
  faultlog::fault_recorder recorder(m);
  switch (r.decode) {
    case decoder::switch_equipment: show_status_texts(m, decode_switch_equipment(devices, answer)); break;
    case decoder::unit_equipment: show_status_texts(m, decode_unit_equipment(devices, answer, unit)); break;
    case decoder::switch_operating:
      decode_switch_operating(devices, answer);
      refresh_edit_buffers(m);
      break;
    case decoder::switch_maintenance: decode_switch_maintenance(devices, answer); break;
    case decoder::switch_faults: decode_switch_faults(devices, answer, recorder); break;
    case decoder::unit_operating:
      decode_unit_operating(devices, answer, unit);
      refresh_edit_buffers(m);
      break;
    case decoder::unit_maintenance: decode_unit_maintenance(devices, answer, unit); break;
    case decoder::unit_faults: decode_unit_faults(devices, answer, unit, r.request_type, recorder); break;
    case decoder::preselects: decode_preselects(devices, answer, unit); break;
    case decoder::programmed: decode_programmed(devices, answer, unit); break;
    case decoder::comm_value: decode_comm_value(devices, answer, unit, r.comm_field); break;
  }
}

void redraw_column(shell::monitor& m, redraw then) {
  const int unit = m.sched.polled_unit;
  switch (then) {
    case redraw::status_column:
      if (unit == switch_unit) screens::draw_switch_status(m.screen(), m.colours, m.devices);
      else screens::draw_unit_status(m.screen(), m.colours, m.devices, transceiver_row(unit));
      break;
    case redraw::preselect_column:
    case redraw::comm_column:
    case redraw::comm_column_on_comm_screen:
      // Those pages draw their own columns when they are shown; until then the
      // decoded values wait in their tables with their shown flags cleared.
      break;
    case redraw::none:
      break;
  }
}

}  // namespace

void response_dispatcher(shell::monitor& m) {
  const std::string answer(m.link.response_buffer.view());
  if (const route* r = find_route(m.polls.request_type)) {
    decode(m, *r, answer);
    redraw_column(m, r->then);
  }
  m.sched.poll_outstanding = false;
  m.link.command_frame.clear();
  m.link.response_buffer.clear();
}

}  // namespace tarvok::state
