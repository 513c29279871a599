/*
 * Turns an answer that has been routed, or a request that timed out, into what the operator sees
 * and what the events and metrics are told. pages_now describes the session's pages for the
 * routing; show_answer then picks a display path by the road the answer took, and show_time_out
 * deals with an expired command and a silent unit. Everything works on the one session, and
 * page-specific drawing goes through function pointers in the page descriptions.
 */
#include "shell/answer_display.h"

#include "commands/pending_reads.h"
#include "faultlog/fault_recording.h"
#include "input/selected_field.h"
#include "pages/field_result.h"
#include "route/time_out.h"
#include "run/layer_contexts.h"
#include "run/page_parts.h"
#include "screens/message_line.h"
#include "screens/page_frame.h"
#include "shell/event_report.h"
#include "shell/metrics_writing.h"

namespace tarvok::shell {
namespace {

// Does nothing when no page is shown or the page has no column drawing, so callers need not test
// for either.
void redraw_unit(run::session& m, int unit) {
  const run::page_description* page = run::page_shown(m);
  if (page != nullptr && page->redraw_unit != nullptr) page->redraw_unit(m.screen(), m.colours, m.devices, unit);
}

// The terminal shows the outcome at the field it programmed; the page shown
// draws what else the command changed in the unit's column.
void show_command_result(run::session& m, const commands::finished_command& done) {
  if (!run::device_page_shown(m)) return;
  if (done.command.from.via == commands::face::terminal) {
    pages::show_field_result(run::fields_of(m), run::wait_of(m), done.outcome);
  }
  redraw_unit(m, done.command.target.unit);
}

// An equipment answer just brought a device back; the selected field's value
// may have changed under the edit buffers.
void refresh_edit_buffers(run::session& m) {
  if (!m.devices.refresh_edit_request) return;
  input::load_selected_field(run::fields_of(m));
  // Cleared after the load, so one request refills the buffers once; left set, each later
  // operating answer would load the field again over an edit in progress.
  m.devices.refresh_edit_request = false;
}

// A column is drawn only on its own page; on another page the decoded values
// wait in their tables with their shown flags cleared.
void draw_poll_answer(run::session& m, const route::poll_answer_changes& a) {
  for (int unit = 0; unit < state::unit_count; ++unit) {
    if (a.changes.status_text_taken[static_cast<std::size_t>(unit)]) screens::write_status_text(m.screen(), m.devices, unit);
  }
  if (a.changes.operating_read) refresh_edit_buffers(m);
  const run::page_description* shown = run::page_shown(m);
  // Without the test for none, an answer that filled no table would match a page whose table is
  // none as well.
  const bool shown_table = a.changes.table != state::field_table::none && shown != nullptr && a.changes.table == shown->table;
  if (shown_table) redraw_unit(m, a.polled_unit);
  else if (a.fresh_again) redraw_unit(m, a.answering_unit);
}

void show_history(run::session& m, const route::poll_answer_changes& a) {
  const run::page_description* shown = run::page_shown(m);
  if (a.history_grew && shown != nullptr && shown->history_grew != nullptr) shown->history_grew(run::page_parts_of(m).parts());
  if (!a.saved.attempted) return;
  screens::set_message(m.screen(), m.colours, m.message_line, screens::message_source::fault_history,
                       faultlog::history_message(m.history.file));
}

// A command's field read again: the second line of its audit.
void take_command_reads(run::session& m, const route::poll_answer_changes& a) {
  if (m.commands.reads.empty()) return;
  const commands::record_parts parts{m.audit, m.events, m.platform.clock};
  commands::take_reads(m.commands, parts, m.devices,
                       {a.changes.table, a.answering_unit, a.comm_field, a.changes.operating_read});
}

// An answer that was not decoded changes nothing here. Command reads, history and events are
// handled whichever page is shown; drawing the columns is the step that needs the polled page on
// screen.
void show_poll_answer(run::session& m, const route::poll_answer_changes& a) {
  if (!a.decoded) return;
  take_command_reads(m, a);
  show_history(m, a);
  if (run::polled_page_shown(m)) draw_poll_answer(m, a);
  tell_answer_events(m, a.changes);
}

}  // namespace

// The page shown, the page polled and the page the request was made for are looked up separately,
// because they can differ. A page that is not found becomes none or false. The last value says
// whether the page shown prints answers itself; the terminal road of show_answer calls
// print_answer on the strength of it.
route::pages_in_use pages_now(const run::session& m) {
  const run::page_description* shown = run::page_shown(m);
  const run::page_description* polled = run::polled_page(m);
  const run::page_description* asked = run::find_page(m, m.sched.request_screen);
  return {m.pos.current_screen, polled != nullptr ? polled->id : screens::page_id::none,
          asked != nullptr && run::is_device_page(*asked), shown != nullptr && shown->print_answer != nullptr};
}

void show_answer(run::session& m, const route::answer_taken& taken) {
  switch (taken.went) {
    case route::road::terminal: run::page_shown(m)->print_answer(run::page_parts_of(m).parts(), taken.printed); break;
    case route::road::command: show_command_result(m, *taken.command); break;
    case route::road::poll: show_poll_answer(m, taken.poll); break;
    case route::road::waiting:
    case route::road::dropped: break;
  }
}

void show_time_out(run::session& m, const route::time_out_taken& taken) {
  if (taken.command) show_command_result(m, *taken.command);
  if (!taken.silent) return;
  const int unit = *taken.silent;
  // The alert and the column need the polled page on screen; the event and the metrics below do
  // not, so a lost device is reported from any page.
  if (run::polled_page_shown(m)) {
    screens::write_status_alert(m.screen(), m.colours, unit, route::silent_status_text);
    redraw_unit(m, unit);
  }
  tell_device_lost(m, unit);
  write_metrics(m);
}

}  // namespace tarvok::shell
