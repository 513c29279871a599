// One communication search while it runs: the device it looks for, whose
// "Acquire Comm?" place shows that the search is working. The search blocks
// the main loop, so it keeps the half-second beat and its own reception.
#pragma once

#include "search/search_context.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tarvok::search {

struct search_session {
  const search_context& c;
  int unit;                      // the device searched for (its comm/util row)
  std::int64_t blink_tick = -1;  // poll_tick when "WORKING" was last changed
};

// The text cursor off and the three polling markers blanked: nothing is polled meanwhile.
void begin_search_screen(search_session& s);
// Counts the half-second beat; at every change "WORKING" (odd ticks) or
// blanks (even ticks) at the device's place. True when the beat moved.
bool keep_blink(search_session& s);

// Sends `frame` with the line steps of a transmission, with a countdown of
// `answer_ticks`. Whatever was collected before is dropped, so an answer is
// only ever this frame's.
void send_search_frame(search_session& s, std::string_view frame, std::uint32_t answer_ticks);

enum class wait_end { answer, time_out, key };
// Collects received characters until "]" arrives or the countdown runs out,
// blinking meanwhile; with `key_ends_wait` a waiting key (or a terminating
// signal) ends it too, the key left unread. `on_beat` runs at every
// half-second change. The countdown is stopped on return.
wait_end await_search_answer(search_session& s, bool key_ends_wait, const std::function<void()>& on_beat = {});

// The answer collected, the buffer and its flag cleared for the next frame.
std::string take_search_answer(const search_context& c);

// A key is waiting (it stays for the dispatcher), or the program is asked to end.
bool stop_asked(const search_context& c);

}  // namespace tarvok::search
