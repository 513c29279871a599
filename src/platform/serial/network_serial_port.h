// A serial port on a terminal server, over TCP: with the COM port control of RFC 2217
// (line settings, RTS and purges reach the remote UART) or as a raw byte stream to a port
// whose settings are fixed on the server. The socket is one more descriptor of the poll
// waiter; connecting never blocks.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/serial/line_framing.h"
#include "platform/serial/port_address.h"
#include "platform/serial/receive_queue.h"
#include "platform/serial/reopening_port.h"
#include "platform/serial/telnet_com_port.h"
#include "platform/time/clock.h"

namespace tarvok::platform {

// A connection that is not up by then counts as refused.
inline constexpr Time connect_patience = std::chrono::seconds(3);

class NetworkSerialPort : public DescriptorPort {
 public:
  // Starts connecting; null and a negative status (serial_unknown_host, serial_open_failed)
  // when that cannot even begin. A refusal shows later, as a lost port.
  static std::unique_ptr<NetworkSerialPort> open(const port_address& address, std::size_t rx_queue_size,
                                                 const Clock& clock, int& status);
  ~NetworkSerialPort() override;
  NetworkSerialPort(const NetworkSerialPort&) = delete;
  NetworkSerialPort& operator=(const NetworkSerialPort&) = delete;

  void set_line(std::uint32_t baud, int parity_bits, int data_bits, int stop_bits) override;
  void set_baud(std::uint32_t baud) override;
  void set_parity(int parity_bits) override;
  void set_rx_handler(std::function<int(std::uint8_t)> handler) override { received_.set_handler(std::move(handler)); }
  int getc() override { return received_.getc(); }
  // Until the connection is up, data is lost as on an unplugged line; settings wait for it.
  void write(std::string_view bytes) override;
  void flush_rx() override;
  void flush_tx() override;
  void rx_enable(bool on) override;
  void tx_enable(bool on) override;
  void rts(bool on) override;
  bool tx_empty() const override;
  Time tx_idle_at() const override;
  std::uint32_t baud() const override { return baud_; }
  bool lost() const override;
  bool opening() const override { return !connected_ && !lost(); }

  int fd() const override { return fd_; }
  short wanted_events() const override;
  void on_ready(short revents) override;

  bool connected() const { return connected_; }
  // The remote UART's rate as the server last reported it (RFC 2217 only).
  std::optional<std::uint32_t> reported_baud() const;

 private:
  NetworkSerialPort(int fd, bool telnet, std::size_t rx_queue_size, const Clock& clock);

  void control(const std::string& bytes);  // a telnet command, RFC 2217 only
  void finish_connect();
  void pump_receive();
  void pump_transmit();
  void move_held_data();
  Time character_time() const;

  int fd_ = -1;
  const Clock& clock_;
  std::optional<TelnetComPort> telnet_;
  receive_queue received_;
  std::deque<std::uint8_t> held_;  // data while the transmitter is held
  std::string outgoing_;           // bytes for the socket, telnet commands included
  line_framing framing_;
  std::uint32_t baud_ = 9600;
  int stop_bits_ = 2;
  bool tx_enabled_ = true;
  bool rts_ = false;
  bool connected_ = false;
  bool lost_ = false;
  Time connect_deadline_{0};
  Time line_idle_at_{0};  // estimated end of the data handed to the server
};

}  // namespace tarvok::platform
