#include "shell/main_loop.h"

#include "pages/edit_watch.h"
#include "pages/key_dispatcher.h"
#include "polling/half_seconds.h"
#include "route/answer_road.h"
#include "run/device_line.h"
#include "run/layer_contexts.h"
#include "run/page_parts.h"
#include "run/session.h"
#include "run/wiring.h"
#include "screens/message_line.h"
#include "screens/operator_notice.h"
#include "shell/answer_display.h"
#include "shell/carrier_watch.h"
#include "shell/event_report.h"
#include "shell/idle_sleep.h"
#include "shell/metrics_writing.h"
#include "shell/poll_scheduler.h"
#include "shell/port_watch.h"
#include "shell/service_notify.h"
#include "shell/trace_reopening.h"
#include "shell/view_refresh.h"

namespace tarvok::shell {
namespace {

// Keys wait while an exchange is out. A key of a burst that sends a frame
// (Enter on an edited field) leaves the rest waiting for its answer: a page
// left before that answer would leave the exchange with no one to end it.
bool serve_keys(session& m) {
  if (m.sched.poll_outstanding || !m.platform.keyboard.key_waiting()) return false;
  while (m.platform.keyboard.key_waiting() && !m.sched.exit_request && !m.sched.poll_outstanding) {
    const platform::dos_key key = m.platform.keyboard.read_dos_key();
    m.edit.last_key = m.platform.clock.now();
    const run::page_parts_of parts(m);
    pages::dispatch_key(parts.parts(), run::page_shown(m), key);
  }
  return true;
}

void end_response(session& m) {
  show_answer(m, route::take_complete_answer(m.wired->road, pages_now(m), m.history_file()));
}

void end_timeout(session& m) { show_time_out(m, route::take_time_out(m.wired->road, pages_now(m))); }

// Nothing goes out while a frame is out or a field is being edited: an answer
// that came in during an edit would be taken for the programming answer.
bool poll_when_idle(session& m) {
  if (m.link.awaiting_response) return false;
  // Another face's command goes before the next poll, an edit or not; a page
  // that took the line meanwhile (terminal mode) leaves it unsent.
  if (!m.commands.waiting.empty()) {
    if (run::polled_page(m) == nullptr) {
      commands::refuse_waiting_commands(m.commands, "terminal mode has the line");
      return true;
    }
    const run::command_parts parts(m);
    if (commands::send_waiting_command(m.commands, parts.sending())) return true;
  }
  if (m.edit.edit_active) return false;
  // Nothing is polled while a page owns the line (terminal mode).
  if (run::polled_page(m) == nullptr) return false;
  if (m.polls.pacos_reread != 0) {
    poll_pacos_reread(m);
    return true;
  }
  if (m.polls.clear_faults_request) {
    poll_fault_sweep(m);
    return true;
  }
  return run_poll_scheduler(m);
}

}  // namespace

bool run_main_loop_pass(session& m) {
  feed_watchdog(m);
  watch_port(m);
  if (m.platform.take_hangup()) reopen_trace_on_hangup(m);
  write_metrics_if_activity_changed(m);
  bool progressed = false;
  if (m.link.rx_pending) {
    run::drain_receive_queue(m);
    progressed = true;
  }
  const bool half_second = polling::count_half_second(m.sched, m.platform.clock);
  if (half_second) screens::message_half_second(m.screen(), m.colours, m.message_line);
  progressed |= half_second;
  const screens::notice_board notices{m.screen(), m.colours, m.message_line, m.platform.clock};
  pages::watch_edit(run::fields_of(m), notices, run::device_page_shown(m),
                    m.sched.poll_outstanding || m.link.awaiting_response);
  screens::end_due_notice(notices);
  watch_carriers(m);
  write_metrics_when_due(m);
  if (serve_keys(m)) return true;
  if (m.link.response_complete) {
    end_response(m);
    return true;
  }
  if (m.link.response_timed_out) {
    end_timeout(m);
    return true;
  }
  return poll_when_idle(m) || progressed;
}

void run_main_loop_turn(session& m, platform::Time at_latest) {
  if (run_main_loop_pass(m)) {
    // What the pass drew is shown before the next pass sends a frame: an
    // answer's values reach the screen without waiting for the next poll, nor
    // for the other faces.
    m.platform.display.present(m.screen());
    m.view_behind = true;
    return;
  }
  // The other faces see the installation once the passes of a wake are done:
  // one refresh for the wake, not one for each of its passes. What the
  // faces' watchers start then is taken by the next pass, before any sleep.
  if (m.view_behind) {
    m.view_behind = false;
    refresh_view(m);
    return;
  }
  sleep_until_next_event(m, at_latest);
}

void run_main_loop(session& m) {
  for (;;) {
    if (m.platform.stop_requested()) m.sched.exit_request = true;
    if (m.sched.exit_request) return;
    run_main_loop_turn(m);
  }
}

}  // namespace tarvok::shell
