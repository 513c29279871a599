// The serial port on POSIX termios: a tty, a USB adapter or a pseudo-terminal.
// Received bytes are moved into the receive queue when the waiter finds the port
// readable (on_ready); that is where the receive handler runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <termios.h>

#include "platform/serial/line_framing.h"
#include "platform/serial/receive_queue.h"
#include "platform/serial/reopening_port.h"
#include "platform/time/clock.h"

namespace tarvok::platform {

// Open status codes (negative: failed).
inline constexpr int serial_open_ok = 0;
inline constexpr int serial_no_device = -2;    // no such file or device
inline constexpr int serial_in_use = -3;       // another program holds the port
inline constexpr int serial_not_terminal = -4; // the path is not a terminal device
inline constexpr int serial_no_permission = -5;
inline constexpr int serial_open_failed = -6;  // anything else (configuration refused, ...)
inline constexpr int serial_unknown_host = -7; // a terminal server's name that does not resolve

// The transmitter after the last byte went to the kernel: when the line should be quiet
// (estimate) and what the kernel still holds. A kernel that never drains (nobody reads the
// pty) counts as drained drain_grace after the estimate, so no caller waits forever.
struct drain_state {
  Time estimate{0};
  std::size_t kernel_queued = 0;
  Time per_character{0};
};
inline constexpr Time drain_grace = std::chrono::seconds(2);
bool transmitter_drained(const drain_state& state, Time now);
Time transmitter_drained_at(const drain_state& state, Time now);  // <= now once drained

std::string com_port_path(int com_port);     // 0..3 -> "/dev/ttyS0".."/dev/ttyS3"; else ""
std::string serial_status_text(int status);  // one line explaining an open status

class PosixSerialPort : public DescriptorPort {
 public:
  // status is serial_open_ok on success, else one of the negative codes and nullptr.
  // The transmit queue grows past tx_queue_size rather than block or cut a frame.
  // The port starts raw at 9600 baud, 8 data bits, 2 stop bits, RTS dropped.
  static std::unique_ptr<PosixSerialPort> open(const std::string& path, std::size_t rx_queue_size,
                                               std::size_t tx_queue_size, const Clock& clock, int& status);
  ~PosixSerialPort() override;
  PosixSerialPort(const PosixSerialPort&) = delete;
  PosixSerialPort& operator=(const PosixSerialPort&) = delete;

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
  std::uint32_t baud() const override { return baud_; }
  // On a terminal device the kernel does the holding: in canonical mode, with every
  // editing character disabled, the descriptor is readable only once a line has ended,
  // and answer_end (either parity) ends a line; nothing of a line is edited or dropped.
  void hold_until_answer_end(bool on) override;

  bool lost() const override { return lost_; }

  int fd() const override { return fd_; }
  // POLLIN, plus POLLOUT while bytes wait to be written; nothing once the line is lost
  // (hung up, unplugged, the other end of a pty gone), so a dead line cannot spin the loop.
  short wanted_events() const override;
  // Reads into the receive queue and calls the handler per character; writes pending bytes.
  void on_ready(short revents) override;
  // Restores the old settings and releases the lock; also done by the destructor.
  void close();
  // True on a port that did not keep PARENB / CS7 (a pty): parity lives in bit 7.
  bool frames_parity_itself() const { return framing_.in_software; }

 private:
  PosixSerialPort(int fd, const termios& saved, std::size_t rx_queue_size, const Clock& clock);

  bool apply_line(std::uint32_t baud, int parity_bits, int data_bits, int stop_bits);
  bool pump_receive();  // false when the line hung up
  void take_in_waiting();  // what the kernel holds, also a line not yet ended
  void apply_receive_mode();
  void pump_transmit();
  void take_in(std::uint8_t byte);
  void lose_line();
  Time character_time() const;
  drain_state drain(Time now) const;

  int fd_ = -1;
  termios saved_{};
  const Clock& clock_;
  receive_queue received_;
  std::deque<std::uint8_t> tx_queue_;
  line_framing framing_;
  std::uint32_t baud_ = 9600;
  int stop_bits_ = 2;
  bool tx_enabled_ = true;
  bool holding_ = false;        // hold_until_answer_end is on
  bool has_modem_lines_ = true;  // until RTS is refused as a pty refuses it
  termios line_{};              // the settings in force, without the hold
  Time kernel_idle_at_{0};      // estimated end of the last byte handed to the kernel
  bool lost_ = false;
};

}  // namespace tarvok::platform
