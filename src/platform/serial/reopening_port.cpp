/*
 * Hands serial calls to the port it holds and keeps the line settings, handler, switches and RTS
 * aside, so that a new port can be brought to the same state. Operations go through working(),
 * which turns an absent or lost port into null, so callers need not know whether a line is there.
 * Recovery happens only in upkeep(), which must therefore be called regularly: it drops a lost
 * port, opens another once retry_at_ has come, and gives the name until that one is up.
 */
#include "platform/serial/reopening_port.h"

#include <algorithm>

namespace tarvok::platform {

ReopeningPort::ReopeningPort(std::string name, const Clock& clock, opener open, std::unique_ptr<SerialPort> first,
                             reach_judge reach)
    : name_(std::move(name)), clock_(clock), open_(std::move(open)), reach_(std::move(reach)), port_(std::move(first)) {
  if (!port_) {
    retry_at_ = clock_.now() + reopen_interval;
    retrying_ = true;
  }
}

// Asks lost() on every call, because a line can go between two passes of upkeep() while port_
// still holds the dead port.
SerialPort* ReopeningPort::working() const { return port_ && !port_->lost() ? port_.get() : nullptr; }

DescriptorPort* ReopeningPort::watched() const { return dynamic_cast<DescriptorPort*>(working()); }

void ReopeningPort::set_line(std::uint32_t baud, int parity_bits, int data_bits, int stop_bits) {
  if (SerialPort* port = working()) {
    port->set_line(baud, parity_bits, data_bits, stop_bits);
    // The port's own rules decide what was taken (an unknown rate keeps the old one).
    settings_ = {port->baud(), parity_bits, data_bits, stop_bits};
    return;
  }
  // With no line the request is kept as given; reopen() passes it to the next port, which applies
  // its own rules.
  settings_ = {baud, parity_bits, data_bits, stop_bits};
}

void ReopeningPort::set_baud(std::uint32_t baud) {
  if (SerialPort* port = working()) {
    port->set_baud(baud);
    settings_.baud = port->baud();
    return;
  }
  settings_.baud = baud;
}

void ReopeningPort::set_parity(int parity_bits) {
  settings_.parity_bits = parity_bits;
  // Must match what set_parity() does in the port, or a reopened line would get another format:
  // parity_even gives 7 data bits, parity_none 8.
  settings_.data_bits = parity_bits == parity_none ? 8 : 7;
  if (SerialPort* port = working()) port->set_parity(parity_bits);
}

void ReopeningPort::set_rx_handler(std::function<int(std::uint8_t)> handler) {
  handler_ = std::move(handler);
  if (SerialPort* port = working()) port->set_rx_handler(handler_);
}

int ReopeningPort::getc() {
  SerialPort* port = working();
  return port ? port->getc() : serial_queue_empty;
}

void ReopeningPort::write(std::string_view bytes) {
  if (SerialPort* port = working()) port->write(bytes);  // else lost, as on a cut cable
}

void ReopeningPort::flush_rx() {
  if (SerialPort* port = working()) port->flush_rx();
}

void ReopeningPort::flush_tx() {
  if (SerialPort* port = working()) port->flush_tx();
}

void ReopeningPort::rx_enable(bool on) {
  rx_enabled_ = on;
  if (SerialPort* port = working()) port->rx_enable(on);
}

void ReopeningPort::tx_enable(bool on) {
  tx_enabled_ = on;
  if (SerialPort* port = working()) port->tx_enable(on);
}

void ReopeningPort::rts(bool on) {
  rts_ = on;
  if (SerialPort* port = working()) port->rts(on);
}

void ReopeningPort::hold_until_answer_end(bool on) {
  // Not remembered, unlike the switches above: reopen() does not pass a hold on to the next port.
  if (SerialPort* port = working()) port->hold_until_answer_end(on);
}

bool ReopeningPort::tx_empty() const {
  const SerialPort* port = working();
  // With no line nothing can be pending, so a caller waiting for the transmitter to empty is not
  // stuck.
  return !port || port->tx_empty();
}

Time ReopeningPort::tx_idle_at() const {
  const SerialPort* port = working();
  return port ? port->tx_idle_at() : clock_.now();
}

void ReopeningPort::drop_if_lost() {
  if (port_ && port_->lost()) drop();
}

void ReopeningPort::drop() {
  port_.reset();  // closes the descriptor, so a hung-up line cannot wake the waiter
  retry_at_ = clock_.now() + reopen_interval;
  retrying_ = true;
}

reopening_reach ReopeningPort::reopening_would_reach() const {
  const SerialPort* port = working();
  if (!port) return reopening_reach::nothing_new;
  return reach_ ? reach_(*port) : reopening_reach::same_device;
}

void ReopeningPort::let_go() {
  // Without the check, a call while the line is already gone would push retry_at_ back.
  if (working()) drop();
}

void ReopeningPort::reopen() {
  port_ = open_();
  if (!port_) {
    retry_at_ = clock_.now() + reopen_interval;
    return;
  }
  // A new port knows nothing of earlier calls, so everything kept is set again here.
  port_->set_line(settings_.baud, settings_.parity_bits, settings_.data_bits, settings_.stop_bits);
  port_->set_rx_handler(handler_);
  port_->rx_enable(rx_enabled_);
  port_->tx_enable(tx_enabled_);
  port_->rts(rts_);
}

std::string ReopeningPort::upkeep() {
  drop_if_lost();
  if (!port_ && clock_.now() >= retry_at_) reopen();
  drop_if_lost();  // a connection refused at once
  // A connection still being made keeps retrying_ set, so the name is reported until it is up.
  if (port_ && !port_->opening()) retrying_ = false;
  return retrying_ ? name_ : std::string();
}

Time ReopeningPort::upkeep_due() const { return port_ ? no_deadline : retry_at_; }

}  // namespace tarvok::platform
