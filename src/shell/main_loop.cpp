#include "shell/main_loop.h"

#include "input/field_editing.h"
#include "input/key_dispatcher.h"
#include "input/programming_answer.h"
#include "link/answer_header.h"
#include "link/requests.h"
#include "metrics/publish_metrics.h"
#include "pages/status_polls.h"
#include "run/exchange.h"
#include "run/frame_trace.h"
#include "run/half_seconds.h"
#include "run/monitor.h"
#include "screens/page_frame.h"
#include "shell/poll_scheduler.h"
#include "shell/port_watch.h"
#include "state/response_dispatcher.h"

namespace tarvok::shell {
namespace {

constexpr const char* silent_status_text = "No Communication ";

bool serve_keys(monitor& m) {
  if (m.sched.poll_outstanding || !m.platform.keyboard.key_waiting()) return false;
  while (m.platform.keyboard.key_waiting() && !m.sched.exit_request) input::dispatch_key(m);
  return true;
}

// A poll's answer comes from the device its request names, whatever the page
// then does with it. A programmed field's answer, or what a terminal-mode
// command reaches, is not dated: the next poll answer is.
void count_answer(monitor& m) {
  link::exchange_counters& counters = m.link.counters;
  ++counters.answers_received;
  const run::page_description* asked_for = run::find_page(m, m.sched.request_screen);
  const bool polled = asked_for != nullptr && run::is_device_page(*asked_for) && !m.edit.edit_active;
  if (const link::request_row* request = link::find_request(m.polls.request_type); polled && request != nullptr) {
    counters.last_answer[request->unit] = m.platform.clock.unix_time();
  }
}

// On the device pages only the answer to the frame outstanding ends the wait;
// noise, and an answer that comes after its time-out, are dropped.
bool outstanding_answer_collected(monitor& m) {
  if (m.link.awaiting_response) return link::take_answer(m.link.response_buffer, m.link.command_frame);
  m.link.response_buffer.clear();
  return false;
}

void end_response(monitor& m) {
  m.link.response_complete = false;
  if (run::device_page_shown(m) && !outstanding_answer_collected(m)) return;
  count_answer(m);
  run::stop_response_timer(m);
  const run::page_description* page = run::page_shown(m);
  if (m.sched.request_screen != m.pos.current_screen) {
    m.link.response_buffer.clear();  // the screen it was asked for is gone
  } else if (page != nullptr && page->take_all_answers != nullptr) {
    page->take_all_answers(m);
  } else if (m.edit.edit_active && run::device_page_shown(m)) {
    input::take_programming_answer(m);  // the answer to the field just programmed
  } else {
    state::response_dispatcher(m);
  }
  input::end_edit(m);
  m.link.awaiting_response = false;
}

// The device of the request that went unanswered is shown as silent, and its
// turn ends at once.
void mark_silent_device(monitor& m) {
  const link::request_row* request = link::find_request(m.polls.request_type);
  if (request == nullptr) return;
  const int unit = request->unit;
  state::unit_state& device = m.devices.units[unit];
  device.no_comm = true;
  device.status_text = silent_status_text;
  const int turn_end[] = {m.sched.window_a_start, m.sched.window_b_start, m.sched.cycle_length};
  m.sched.poll_tick = turn_end[unit];
  screens::write_status_alert(m.screen(), m.colours, unit, silent_status_text);
  metrics::publish_metrics(m);
}

void end_timeout(monitor& m) {
  ++m.link.counters.timeouts;
  run::trace_no_answer(m);
  if (run::device_page_shown(m)) {
    if (m.edit.edit_active) input::end_edit(m);
    else mark_silent_device(m);
    // What came of an answer without "]" would otherwise be decoded with the
    // next answer, as part of it.
    m.link.response_buffer.clear();
  }
  m.link.response_timed_out = false;
  run::stop_response_timer(m);
  m.link.awaiting_response = false;
  m.sched.poll_outstanding = false;
}

// Nothing goes out while a frame is out or a field is being edited: an answer
// that came in during an edit would be taken for the programming answer.
bool poll_when_idle(monitor& m) {
  if (m.link.awaiting_response || m.edit.edit_active) return false;
  // The other pages poll nothing; a fault sweep or re-read still due waits
  // for the next device page rather than sending questions whose answers
  // would be dropped.
  if (!run::device_page_shown(m)) return false;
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

bool run_main_loop_pass(monitor& m) {
  watch_port(m);
  bool progressed = false;
  if (m.link.rx_pending) {
    run::drain_receive_queue(m);
    progressed = true;
  }
  progressed |= run::count_half_second(m);
  run::blink_cursor(m, m.sched.blink_tick);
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

void run_main_loop(monitor& m) {
  for (;;) {
    if (m.platform.stop_requested()) m.sched.exit_request = true;
    if (m.sched.exit_request) return;
    if (!run_main_loop_pass(m)) m.platform.waiter.wait_until(m.platform.clock.next_half_second());
  }
}

}  // namespace tarvok::shell
