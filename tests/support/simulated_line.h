// The terminal's serial port wired to the device model over an in-memory line
// that takes 11 bit times per character, on the virtual clock.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "model/installation.h"
#include "platform/serial/serial_port.h"
#include "platform/time/clock.h"
#include "platform/time/virtual_waiter.h"

namespace tarvok::testing {

struct line_byte {
  platform::Time at;  // when its stop bit ended
  std::uint8_t byte;  // as the character reads, parity bit removed
};

// What crossed the line, for tests to read back.
struct line_record {
  std::vector<line_byte> sent;      // PC to devices
  std::vector<line_byte> received;  // devices to PC, as the PC's UART read them
};

class simulated_line : public platform::SerialPort, public platform::VirtualWaiter::event_source {
 public:
  simulated_line(sim::Installation& installation, const platform::Clock& clock, line_record& record);

  void set_line(std::uint32_t baud, int parity_bits, int data_bits, int stop_bits) override;
  void set_baud(std::uint32_t baud) override;
  void set_parity(int parity_bits) override;
  void set_rx_handler(std::function<int(std::uint8_t)> handler) override { handler_ = std::move(handler); }
  int getc() override;
  void write(std::string_view bytes) override;
  void flush_rx() override;
  void flush_tx() override { tx_queue_.clear(); }
  void rx_enable(bool on) override;
  void tx_enable(bool on) override;
  void rts(bool) override {}
  bool tx_empty() const override;
  platform::Time tx_idle_at() const override { return line_free_at_; }
  std::uint32_t baud() const override { return baud_; }
  // Held, the line is a kernel in canonical mode: nothing reaches the program
  // before an answer's end (or a line feed) has come.
  void hold_until_answer_end(bool on) override;

  std::optional<platform::Time> next_event() const override;
  void deliver(platform::Time now) override;

  int parity_bits() const { return parity_bits_; }

  // A line that fails (an unplugged adapter): nothing crosses it either way, and the port
  // reads as lost. Restoring it leaves the settings as they were.
  void fail(bool failing) { failing_ = failing; }
  bool lost() const override { return failing_; }
  // What a freshly opened port starts with: 9600 baud, no parity.
  void reset_settings();

 private:
  void send_queued();
  std::uint8_t framed(std::uint8_t ch) const;

  sim::Installation& installation_;
  const platform::Clock& clock_;
  line_record& record_;
  std::uint32_t baud_ = 9600;
  int parity_bits_ = platform::parity_even;
  std::function<int(std::uint8_t)> handler_;
  std::deque<std::uint8_t> rx_queue_;
  std::deque<std::uint8_t> tx_queue_;
  bool rx_enabled_ = true;
  bool tx_enabled_ = true;
  bool holding_ = false;
  platform::Time line_free_at_{0};
  bool failing_ = false;
};

// Forwards to a line the test keeps, so the program can own "its" port.
class borrowed_port : public platform::SerialPort {
 public:
  explicit borrowed_port(platform::SerialPort& port) : port_(port) {}
  void set_line(std::uint32_t b, int p, int d, int s) override { port_.set_line(b, p, d, s); }
  void set_baud(std::uint32_t b) override { port_.set_baud(b); }
  void set_parity(int p) override { port_.set_parity(p); }
  void set_rx_handler(std::function<int(std::uint8_t)> h) override { port_.set_rx_handler(std::move(h)); }
  int getc() override { return port_.getc(); }
  void write(std::string_view bytes) override { port_.write(bytes); }
  void flush_rx() override { port_.flush_rx(); }
  void flush_tx() override { port_.flush_tx(); }
  void rx_enable(bool on) override { port_.rx_enable(on); }
  void hold_until_answer_end(bool on) override { port_.hold_until_answer_end(on); }
  void tx_enable(bool on) override { port_.tx_enable(on); }
  void rts(bool on) override { port_.rts(on); }
  bool tx_empty() const override { return port_.tx_empty(); }
  platform::Time tx_idle_at() const override { return port_.tx_idle_at(); }
  std::uint32_t baud() const override { return port_.baud(); }
  bool lost() const override { return port_.lost(); }

 private:
  platform::SerialPort& port_;
};

}  // namespace tarvok::testing
