// The exchange in flight: the outgoing frame, the collected answer and the
// flags the receive and countdown handlers raise.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "link/exchange_counters.h"
#include "link/line_silence.h"
#include "link/request_numbers.h"
#include "platform/time/tick_timers.h"

namespace tarvok::link {

inline constexpr std::size_t command_frame_capacity = 147;   // characters, terminator aside
inline constexpr std::size_t response_buffer_capacity = 175;  // characters, terminator aside

// The collected answer. Bounded: a line that fills it without "]" has its
// collected characters dropped up to the last ">" (all of them without one),
// so the link can always receive the next answer.
class response_text {
 public:
  void append(char ch);  // store one received character
  void clear() { length_ = 0; }
  void assign(std::string_view text);   // cut to the capacity
  void drop_front(std::size_t count);   // the first `count` characters go
  std::string_view view() const { return {data_.data(), length_}; }
  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  std::size_t overflows() const { return overflows_; }

 private:
  std::array<char, response_buffer_capacity> data_{};
  std::size_t length_ = 0;  // also `response_write_ptr`
  std::size_t overflows_ = 0;
};

struct link_state {
  request request_type = request::none;  // the query outstanding, or the last one asked
  std::string command_frame;   // outgoing frame; never longer than command_frame_capacity
  response_text response_buffer;
  bool awaiting_response = false;
  bool rx_pending = false;
  bool response_complete = false;
  bool response_timed_out = false;
  bool long_timeout = false;
  std::uint32_t response_timeout_ticks = 0;
  platform::TickTimers::handle response_timer = 0;
  bool port_lost = false;  // as the port watch found it on this pass: the line is gone (and being reopened)
  exchange_counters counters;
  line_silence silence;
};

}  // namespace tarvok::link
