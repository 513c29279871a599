/*
 * Carries bytes both ways between the program's port and the device model. Written bytes wait in a
 * queue until sending is enabled, then go to the model at once, each stamped with the virtual time
 * it ends on the line. Answers stay in the model until deliver is called at the time next_event
 * named; they then go to the record, the receive queue and the handler. A hold puts that time off
 * to the end of a line.
 */
#include "simulated_line.h"

#include <algorithm>

#include "link/line_rates.h"
#include "platform/serial/open_port.h"

namespace tarvok::testing {
namespace {

// The program's own queue, as its real ports have it.
constexpr std::size_t receive_queue_size = platform::port_queue_size;

// What ends a held wait: the answer's end with its parity bit either way, or a line feed.
bool ends_a_line(std::uint8_t byte) {
  // A line feed with its top bit set, 0x8A, becomes 0x0A here.
  const auto ch = static_cast<std::uint8_t>(byte & 0x7F);
  return ch == platform::answer_end || ch == '\n';
}

bool known_rate(std::uint32_t baud) {
  return std::any_of(link::line_rates.begin(), link::line_rates.end(),
                     [baud](const link::line_rate& rate) { return rate.baud == baud; });
}

}  // namespace

simulated_line::simulated_line(sim::Installation& installation, const platform::Clock& clock, line_record& record)
    : installation_(installation), clock_(clock), record_(record) {}

void simulated_line::set_line(std::uint32_t baud, int parity_bits, int, int) {
  set_baud(baud);
  set_parity(parity_bits);
}

void simulated_line::set_baud(std::uint32_t baud) {
  // An unknown rate leaves the last one standing, yet set_line still goes on to the parity.
  if (known_rate(baud)) baud_ = baud;
}

void simulated_line::set_parity(int parity_bits) {
  if (parity_bits == platform::parity_even || parity_bits == platform::parity_odd ||
      parity_bits == platform::parity_none) {
    parity_bits_ = parity_bits;
  }
}

int simulated_line::getc() {
  if (rx_queue_.empty()) return platform::serial_queue_empty;
  const int ch = rx_queue_.front();
  rx_queue_.pop_front();
  return ch;
}

void simulated_line::reset_settings() {
  baud_ = 9600;
  parity_bits_ = platform::parity_none;
}

void simulated_line::write(std::string_view bytes) {
  if (failing_) return;
  for (const char ch : bytes) tx_queue_.push_back(static_cast<std::uint8_t>(ch));
  if (tx_enabled_) send_queued();
}

void simulated_line::tx_enable(bool on) {
  tx_enabled_ = on;
  if (on) send_queued();
}

// An empty queue is not enough, since send_queued empties it at once and line_free_at_ may lie
// ahead.
bool simulated_line::tx_empty() const { return tx_queue_.empty() && clock_.now() >= line_free_at_; }

std::uint8_t simulated_line::framed(std::uint8_t ch) const {
  switch (parity_bits_) {
    case platform::parity_even: return sim::frame_parity(ch & 0x7F, sim::Parity::even);
    case platform::parity_odd: return sim::frame_parity(ch & 0x7F, sim::Parity::odd);
    default: return ch;
  }
}

void simulated_line::send_queued() {
  const platform::Time character = sim::character_time(baud_);
  while (!tx_queue_.empty()) {
    const std::uint8_t ch = tx_queue_.front();
    tx_queue_.pop_front();
    // The max keeps an idle line from sending in the past, while a busy one queues behind itself:
    // at 9600 baud a character takes 11/9600 s, so two written at 0 end at about 1.15 and 2.29 ms.
    line_free_at_ = std::max(line_free_at_, clock_.now()) + character;
    installation_.receive(line_free_at_, framed(ch), baud_);
    record_.sent.push_back({line_free_at_, ch});
  }
}

void simulated_line::hold_until_answer_end(bool on) {
  if (on == holding_) return;
  holding_ = on;
  // holding_ is already false here, so next_event no longer looks for a line end and what is due
  // comes in now.
  if (!on) deliver(clock_.now());
}

void simulated_line::rx_enable(bool on) {
  hold_until_answer_end(false);  // what came arrived under the old setting
  rx_enabled_ = on;
}

void simulated_line::flush_rx() {
  hold_until_answer_end(false);
  rx_queue_.clear();
}

std::optional<platform::Time> simulated_line::next_event() const {
  if (!holding_) return installation_.next_output_time();
  for (const sim::TimedByte& b : installation_.queued_output()) {
    if (ends_a_line(b.byte)) return b.at;
  }
  return std::nullopt;
}

void simulated_line::deliver(platform::Time now) {
  const std::optional<platform::Time> due = next_event();
  if (!due || *due > now) return;  // held, and no answer's end has come yet
  // A hold covers one line end; the next needs a new call.
  holding_ = false;
  for (const sim::TimedByte& b : installation_.take_output(now)) {
    if (failing_) continue;  // the answer goes nowhere
    const std::uint8_t ch = parity_bits_ == platform::parity_none ? b.byte : static_cast<std::uint8_t>(b.byte & 0x7F);
    record_.received.push_back({b.at, ch});
    // A full or disabled queue drops the byte, but the record and the handler still get it.
    if (rx_enabled_ && rx_queue_.size() < receive_queue_size) rx_queue_.push_back(ch);
    if (handler_) handler_(ch);
  }
}

}  // namespace tarvok::testing
