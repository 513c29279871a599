/*
 * Carries one exchange at a time over the link while the main loop stands still. Sending resets
 * the link's buffer and flags, waiting watches those flags while it keeps the beat, and taking the
 * answer empties the buffer again. An answer therefore has to be taken before the next frame is
 * sent.
 */
#include "search/search_session.h"

#include <string>

#include "link/frames.h"
#include "polling/half_seconds.h"
#include "screens/text_drawing.h"
#include "search/acquire_place.h"

namespace tarvok::search {
namespace {

constexpr int marker_row = 24;

}  // namespace

void begin_search_screen(search_session& s) {
  screens::show_cursor(s.c.screen, false);
  for (const int col : s.c.marker_cols) {
    // Column 0 means there is no marker to blank.
    if (col != 0) screens::write_kept_at(s.c.screen, marker_row, col, "         ");
  }
}

bool keep_blink(search_session& s) {
  const bool moved = polling::count_half_second(s.c.sched, s.c.beat.clock);
  if (moved && s.c.keep_watch) s.c.keep_watch();
  const std::int64_t tick = s.c.sched.poll_tick;
  // Compared with the session's own tick instead of `moved`: blink_tick starts at -1, so the first
  // call draws without waiting for a beat.
  if (tick != s.blink_tick) {
    s.blink_tick = tick;
    write_at_place(s.c, s.unit, tick % 2 != 0 ? "WORKING" : "       ");
  }
  return moved;
}

void send_search_frame(search_session& s, std::string_view frame, std::uint32_t answer_ticks) {
  link::link_state& link = s.c.link;
  link.response_buffer.clear();
  link.response_complete = false;
  link.response_timed_out = false;
  // The link keeps its own copy, which the trace still needs when the countdown runs out.
  link.command_frame = std::string(frame);
  link.response_timeout_ticks = answer_ticks;
  link::transmit(link, s.c.line, link.command_frame);
}

wait_end await_search_answer(search_session& s, bool key_ends_wait, const std::function<void()>& on_beat) {
  const search_context& c = s.c;
  link::link_state& link = c.link;
  wait_end end = wait_end::time_out;
  for (;;) {
    // The search's own reception: the characters as they come, at the line
    // settings of the probe, whatever the page would apply.
    if (link.rx_pending) link::collect_received(c.link, c.line);
    if (keep_blink(s) && on_beat) on_beat();
    // Completion is tested before the countdown and the key, so an answer completed in the same
    // round wins over both.
    if (link.response_complete) {
      end = wait_end::answer;
      break;
    }
    if (link.response_timed_out) {
      c.line.trace.unanswered(c.link.response_buffer.view(), c.link.command_frame);
      break;
    }
    if (key_ends_wait && stop_asked(c)) {
      end = wait_end::key;
      break;
    }
    c.beat.waiter.wait_until(c.beat.clock.next_half_second());
  }
  // The countdown stops before its flag is dropped; the other order could leave a late expiry
  // standing for the next exchange.
  link::stop_response_timer(c.link, c.line.timers);
  link.response_timed_out = false;
  return end;
}

std::string take_search_answer(const search_context& c) {
  std::string answer(c.link.response_buffer.view());
  c.link.response_buffer.clear();
  c.link.response_complete = false;
  return answer;
}

bool stop_asked(const search_context& c) { return c.keyboard.key_waiting() || c.beat.stop_requested(); }

}  // namespace tarvok::search
