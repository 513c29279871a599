// A port that survives losing its line: while the line is gone it discards what it is
// given (devices then time out as on a cut cable), and every few seconds it opens the
// same port again with the line settings in force. A line let go of is treated as lost.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/serial/serial_port.h"
#include "platform/time/clock.h"

namespace tarvok::platform {

// A port watched by the poll waiter through its descriptor.
class DescriptorPort : public SerialPort {
 public:
  virtual int fd() const = 0;
  virtual short wanted_events() const = 0;
  virtual void on_ready(short revents) = 0;
};

inline constexpr Time reopen_interval = std::chrono::seconds(3);

class ReopeningPort : public SerialPort {
 public:
  // `open` returns the port, or null when it cannot be opened now.
  using opener = std::function<std::unique_ptr<SerialPort>()>;
  // What opening the name again would reach beside the port given (the one in use).
  using reach_judge = std::function<reopening_reach(const SerialPort& held)>;
  // `first` is the port as opened at start; without `reach`, a port opened afresh.
  ReopeningPort(std::string name, const Clock& clock, opener open, std::unique_ptr<SerialPort> first,
                reach_judge reach = {});

  void set_line(std::uint32_t baud, int parity_bits, int data_bits, int stop_bits) override;
  void set_baud(std::uint32_t baud) override;
  void set_parity(int parity_bits) override;
  void set_rx_handler(std::function<int(std::uint8_t)> handler) override;
  int getc() override;
  void write(std::string_view bytes) override;
  void flush_rx() override;
  void flush_tx() override;
  void rx_enable(bool on) override;
  void tx_enable(bool on) override;
  void rts(bool on) override;
  bool tx_empty() const override;
  Time tx_idle_at() const override;
  std::uint32_t baud() const override { return settings_.baud; }
  void hold_until_answer_end(bool on) override;
  std::string upkeep() override;
  Time upkeep_due() const override;
  reopening_reach reopening_would_reach() const override;
  void let_go() override;

  // The port in use when it has a descriptor for the poll waiter, else null.
  DescriptorPort* watched() const;
  const std::string& name() const { return name_; }

 private:
  struct line_settings {
    std::uint32_t baud = 9600;
    int parity_bits = parity_none;
    int data_bits = 8;
    int stop_bits = 2;
  };

  SerialPort* working() const;  // null while the line is gone
  void drop_if_lost();
  void drop();
  void reopen();

  std::string name_;
  const Clock& clock_;
  opener open_;
  reach_judge reach_;
  std::unique_ptr<SerialPort> port_;
  line_settings settings_;
  std::function<int(std::uint8_t)> handler_;
  bool rx_enabled_ = true;
  bool tx_enabled_ = true;
  bool rts_ = false;
  Time retry_at_{0};
  bool retrying_ = false;  // lost, and not yet back
};

}  // namespace tarvok::platform
