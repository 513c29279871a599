#include "state/response_dispatcher.h"

#include <string>

#include "faultlog/fault_recorder.h"
#include "run/monitor.h"
#include "run/selected_field.h"
#include "screens/page_frame.h"
#include "state/answer_decoding.h"

namespace tarvok::state {
namespace {

// The page whose column a request's answer redraws.
run::page_id page_of(link::redraw then) {
  switch (then) {
    case link::redraw::status_column: return run::page_id::status;
    case link::redraw::preselect_column: return run::page_id::preselect;
    case link::redraw::comm_column: return run::page_id::comm_util;
    case link::redraw::no_column: break;
  }
  return run::page_id::none;
}

void show_status_texts(run::monitor& m, const decoded_answer& decoded) {
  for (int unit = 0; unit < unit_count; ++unit) {
    if (decoded.status_text_taken[static_cast<std::size_t>(unit)]) {
      screens::write_status_text(m.screen(), m.devices, unit);
    }
  }
}

// An equipment answer just brought a device back; the selected field's value
// may have changed under the edit buffers.
void refresh_edit_buffers(run::monitor& m) {
  if (!m.devices.refresh_edit_request) return;
  run::load_selected_field(m);
  m.devices.refresh_edit_request = false;
}

// A column is drawn only on its own page; on another page the decoded
// values wait in their tables with their shown flags cleared.
void redraw_column(run::monitor& m, link::redraw then) {
  const run::page_description* page = run::page_shown(m);
  if (page == nullptr || page->redraw_unit == nullptr || page->id != page_of(then)) return;
  page->redraw_unit(m, m.sched.polled_unit);
}

}  // namespace

void response_dispatcher(run::monitor& m) {
  const std::string answer(m.link.response_buffer.view());
  if (const link::request_row* request = link::find_request(m.polls.request_type)) {
    faultlog::fault_recorder recorder(m);
    const decoded_answer decoded = decode_answer(m.devices, *request, answer, m.sched.polled_unit, recorder);
    show_status_texts(m, decoded);
    if (decoded.operating_read) refresh_edit_buffers(m);
    redraw_column(m, request->then);
  }
  m.sched.poll_outstanding = false;
  m.link.command_frame.clear();
  m.link.response_buffer.clear();
}

}  // namespace tarvok::state
