#include "search/search_session.h"

#include <string>

#include "link/frames.h"
#include "run/exchange.h"
#include "run/frame_trace.h"
#include "run/half_seconds.h"
#include "run/monitor.h"
#include "screens/page_frame.h"
#include "search/acquire_place.h"

namespace tarvok::search {
namespace {

constexpr int marker_row = 24;

}  // namespace

void begin_search_screen(search_session& s) {
  platform::Screen& screen = s.m.screen();
  screen.display_cursor(false);
  const run::page_description* page = run::page_shown(s.m);
  if (page == nullptr) return;
  const screens::kept_text_position keep(screen);
  for (const int col : page->marker_cols) {
    if (col != 0) screens::write_at(screen, marker_row, col, "         ");
  }
}

bool keep_blink(search_session& s) {
  const bool moved = run::count_half_second(s.m);
  const std::int64_t tick = s.m.sched.poll_tick;
  if (tick != s.blink_tick) {
    s.blink_tick = tick;
    write_at_place(s.m, s.unit, tick % 2 != 0 ? "WORKING" : "       ");
  }
  return moved;
}

void send_search_frame(search_session& s, std::string_view frame, std::uint32_t answer_ticks) {
  link::link_state& link = s.m.link;
  link.response_buffer.clear();
  link.response_complete = false;
  link.response_timed_out = false;
  link.command_frame = std::string(frame);
  link.response_timeout_ticks = answer_ticks;
  link::transmit(link, run::line_of(s.m), link.command_frame);
}

wait_end await_search_answer(search_session& s, bool key_ends_wait, const std::function<void()>& on_beat) {
  run::monitor& m = s.m;
  link::link_state& link = m.link;
  wait_end end = wait_end::time_out;
  for (;;) {
    // The search's own reception: the characters as they come, at the line
    // settings of the probe, whatever the page would apply.
    if (link.rx_pending) run::collect_received(m);
    if (keep_blink(s) && on_beat) on_beat();
    if (link.response_complete) {
      end = wait_end::answer;
      break;
    }
    if (link.response_timed_out) {
      run::trace_no_answer(m);
      break;
    }
    if (key_ends_wait && stop_asked(m)) {
      end = wait_end::key;
      break;
    }
    m.platform.waiter.wait_until(m.platform.clock.next_half_second());
  }
  run::stop_response_timer(m);
  link.response_timed_out = false;
  return end;
}

std::string take_search_answer(run::monitor& m) {
  std::string answer(m.link.response_buffer.view());
  m.link.response_buffer.clear();
  m.link.response_complete = false;
  return answer;
}

bool stop_asked(const run::monitor& m) { return m.platform.keyboard.key_waiting() || m.platform.stop_requested(); }

}  // namespace tarvok::search
