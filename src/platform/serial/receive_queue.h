// The receive side every port shares: the handler that runs for every character, the
// enable switch and the bounded queue that getc reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>

#include "platform/serial/serial_port.h"

namespace tarvok::platform {

class receive_queue {
 public:
  explicit receive_queue(std::size_t capacity) : capacity_(capacity) {}

  void set_handler(std::function<int(std::uint8_t)> handler) { handler_ = std::move(handler); }
  void enable(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }
  // Runs the handler; stores the character unless the receiver is off, the handler keeps
  // it out, or the queue is full (lost, as an overrun UART loses it).
  void take_in(std::uint8_t ch) {
    const bool handler_keeps = !handler_ || handler_(ch) == 0;
    if (enabled_ && handler_keeps && queue_.size() < capacity_) queue_.push_back(ch);
  }
  int getc() {
    if (queue_.empty()) return serial_queue_empty;
    const std::uint8_t ch = queue_.front();
    queue_.pop_front();
    return ch;
  }
  void clear() { queue_.clear(); }

 private:
  std::size_t capacity_;
  std::deque<std::uint8_t> queue_;
  std::function<int(std::uint8_t)> handler_;
  bool enabled_ = true;
};

}  // namespace tarvok::platform
