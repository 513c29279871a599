#include "shell/main_loop.h"

#include "input/field_editing.h"
#include "link/answer_header.h"
#include "link/requests.h"
#include "pages/edit_watch.h"
#include "pages/key_dispatcher.h"
#include "pages/operator_notice.h"
#include "pages/status_polls.h"
#include "polling/half_seconds.h"
#include "route/poll_answer.h"
#include "route/programming_answer.h"
#include "route/time_out.h"
#include "run/device_line.h"
#include "run/layer_contexts.h"
#include "run/session.h"
#include "shell/event_report.h"
#include "screens/message_line.h"
#include "shell/idle_sleep.h"
#include "shell/metrics_writing.h"
#include "shell/poll_scheduler.h"
#include "shell/port_watch.h"
#include "shell/service_notify.h"

namespace tarvok::shell {
namespace {

// Keys wait while an exchange is out. A key of a burst that sends a frame
// (Enter on an edited field) leaves the rest waiting for its answer: a page
// left before that answer would leave the exchange with no one to end it.
bool serve_keys(session& m) {
  if (m.sched.poll_outstanding || !m.platform.keyboard.key_waiting()) return false;
  while (m.platform.keyboard.key_waiting() && !m.sched.exit_request && !m.sched.poll_outstanding) {
    pages::dispatch_key(m);
  }
  return true;
}

// A poll's answer comes from the device its request names, whatever the page
// then does with it. A programmed field's answer, or what a terminal-mode
// command reaches, is not dated: the next poll answer is.
void count_answer(session& m) {
  link::exchange_counters& counters = m.link.counters;
  ++counters.answers_received;
  const run::page_description* asked_for = run::find_page(m, m.sched.request_screen);
  const bool polled = asked_for != nullptr && run::is_device_page(*asked_for) && !m.edit.edit_active;
  if (const link::request_row* request = link::find_request(m.link.request_type); polled && request != nullptr) {
    counters.last_answer[static_cast<std::size_t>(request->unit)] = m.platform.clock.unix_time();
  }
}

// Where a rotation runs only the answer to the frame outstanding ends the wait;
// noise, and an answer that comes after its time-out, are dropped.
bool outstanding_answer_collected(session& m) {
  if (m.link.awaiting_response) return link::take_answer(m.link.response_buffer, m.link.command_frame);
  m.link.response_buffer.clear();
  return false;
}

// The page shown draws a unit's column of its own table.
std::function<void(int)> unit_redraw(session& m) {
  return [&m](int unit) {
    const run::page_description* page = run::page_shown(m);
    if (page != nullptr && page->redraw_unit != nullptr) page->redraw_unit(m, unit);
  };
}

void take_poll_answer(session& m) {
  const faultlog::history_file history_file = m.history_file();
  const input::field_context selection = run::fields_of(m);
  const run::page_description* shown = run::page_shown(m);
  std::function<void()> history_grew;
  if (shown != nullptr && shown->history_grew != nullptr) history_grew = [&m, shown] { shown->history_grew(m); };
  const std::array<bool, state::unit_count> silent_before = silent_units(m.devices);
  const state::answer_changes changes =
      route::take_poll_answer({m.link, m.sched, m.devices, m.history, history_file, m.platform.clock, m.message_line,
                               selection, run::polled_page_shown(m), unit_redraw(m), history_grew});
  tell_answer_events(m, changes, silent_before);
}

void take_programming_answer(session& m) {
  const run::page_description* page = run::page_shown(m);
  const route::wait_services wait = run::wait_of(m);
  std::function<route::answer_verdict(std::string&)> judge;
  if (page != nullptr && page->take_answer != nullptr) {
    judge = [&m, rule = page->take_answer](std::string& value) { return rule(m, value); };
  }
  route::take_programming_answer({run::fields_of(m), m.link, m.sched, wait, judge});
}

// The page an answer was asked for is still the one that takes it: the page
// shown, or the page whose rotation runs behind it.
bool asked_for_by_page_in_use(const session& m) {
  const run::page_description* polled = run::polled_page(m);
  return m.sched.request_screen == m.pos.current_screen || (polled != nullptr && m.sched.request_screen == polled->id);
}

void end_response(session& m) {
  m.link.response_complete = false;
  if (run::polled_page(m) != nullptr && !outstanding_answer_collected(m)) return;
  count_answer(m);
  run::stop_response_timer(m);
  const run::page_description* page = run::page_shown(m);
  if (!asked_for_by_page_in_use(m)) {
    m.link.response_buffer.clear();  // the page it was asked for is gone
  } else if (page != nullptr && page->take_all_answers != nullptr) {
    page->take_all_answers(m);
  } else if (m.edit.edit_active && run::device_page_shown(m)) {
    take_programming_answer(m);  // the answer to the field just programmed
  } else {
    take_poll_answer(m);
  }
  input::end_edit(m.edit);
  // However the answer was taken, or dropped, the exchange is over.
  m.link.awaiting_response = false;
  m.sched.poll_outstanding = false;
}

void end_timeout(session& m) {
  const std::array<bool, state::unit_count> silent_before = silent_units(m.devices);
  const link::line_services line = run::line_of(m);
  const std::optional<int> silent =
      route::end_time_out({m.link, line, m.sched, m.devices, m.edit, m.screen(), m.colours,
                           run::polled_page(m) != nullptr, run::polled_page_shown(m), unit_redraw(m)});
  if (!silent) return;
  if (!silent_before[static_cast<std::size_t>(*silent)]) tell_device_lost(m, *silent);
  write_metrics(m);
}

// Nothing goes out while a frame is out or a field is being edited: an answer
// that came in during an edit would be taken for the programming answer.
bool poll_when_idle(session& m) {
  if (m.link.awaiting_response || m.edit.edit_active) return false;
  // Nothing is polled while a page owns the line (terminal mode).
  if (run::polled_page(m) == nullptr) return false;
  if (m.polls.pacos_reread != 0) {
    pages::poll_pacos_reread(m);
    return true;
  }
  if (m.polls.clear_faults_request) {
    pages::poll_fault_sweep(m);
    return true;
  }
  return run_poll_scheduler(m);
}

}  // namespace

bool run_main_loop_pass(session& m) {
  feed_watchdog(m);
  watch_port(m);
  write_metrics_if_activity_changed(m);
  bool progressed = false;
  if (m.link.rx_pending) {
    run::drain_receive_queue(m);
    progressed = true;
  }
  const bool half_second = polling::count_half_second(m.sched, m.platform.clock);
  if (half_second) screens::message_half_second(m.screen(), m.colours, m.message_line);
  progressed |= half_second;
  polling::blink_cursor(m.screen(), m.sched.poll_tick, m.sched.blink_tick);
  pages::watch_edit(m);
  pages::end_due_notice(m);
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
  if (!run_main_loop_pass(m)) {
    sleep_until_next_event(m, at_latest);
    return;
  }
  // What the pass drew is shown before the next pass sends a frame: an
  // answer's values reach the screen without waiting for the next poll.
  m.platform.display.present(m.screen());
}

void run_main_loop(session& m) {
  for (;;) {
    if (m.platform.stop_requested()) m.sched.exit_request = true;
    if (m.sched.exit_request) return;
    run_main_loop_turn(m);
  }
}

}  // namespace tarvok::shell
