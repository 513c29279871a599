// The serial line as the program uses it: the operations of the DOS serial kit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/serial/line_rates.h"
#include "platform/time/time.h"

namespace tarvok::platform {

inline constexpr int serial_queue_empty = 0xFE0E;  // getc with nothing queued
inline constexpr std::uint8_t answer_end = ']';     // the last character of every answer
inline constexpr int parity_even = 0x18;
inline constexpr int parity_odd = 0x08;
inline constexpr int parity_none = 0;


// What opening a port again from its name would reach, beside the line it holds.
enum class reopening_reach {
  nothing_new,   // the same pseudo-terminal, or nothing held: nothing is gained
  same_device,   // the same tty or terminal server, opened afresh
  another_line,  // the name leads elsewhere now, or nowhere (a link moved or gone)
};

class SerialPort {
 public:
  virtual ~SerialPort() = default;
  // Baud rates 300, 600, 1200, 2400, 4800, 9600, 19200; any other rate keeps the old one.
  virtual void set_line(std::uint32_t baud, int parity_bits, int data_bits, int stop_bits) = 0;
  virtual void set_baud(std::uint32_t baud) = 0;
  // parity_even / parity_odd (7 data bits) or parity_none (8 data bits).
  virtual void set_parity(int parity_bits) = 0;
  // Runs for every received character, also when it is dropped; a non-zero return
  // keeps the character out of the receive queue.
  virtual void set_rx_handler(std::function<int(std::uint8_t)> handler) = 0;
  virtual int getc() = 0;  // next queued character, or serial_queue_empty
  virtual void write(std::string_view bytes) = 0;  // queues them; sent while the transmitter is enabled
  virtual void flush_rx() = 0;
  virtual void flush_tx() = 0;
  virtual void rx_enable(bool on) = 0;  // while off, received characters are discarded
  virtual void tx_enable(bool on) = 0;  // off holds queued bytes; on starts sending them
  virtual void rts(bool on) = 0;
  virtual bool tx_empty() const = 0;    // queue, holding and shift register all empty
  virtual Time tx_idle_at() const = 0;  // when the transmitter is expected to be empty
  virtual std::uint32_t baud() const = 0;
  // While on, the port need not take in received characters, nor wake the waiter for
  // them, until one that can end an answer has come (answer_end with its parity bit
  // either way, or a line feed); it then takes in everything and turns the hold off by
  // itself. Turning it off takes in at once whatever has arrived. A port that cannot
  // hold (a network stream) takes in every character as it comes, as without it.
  virtual void hold_until_answer_end(bool on) { (void)on; }

  // True once the line is gone for good (adapter unplugged, other end hung up, connection
  // dropped or refused); a lost port only discards what it is given.
  virtual bool lost() const { return false; }
  // True while the port is still being reached (a connection not yet up).
  virtual bool opening() const { return false; }
  // For every pass of the main loop: empty while the line works, else the name of the
  // lost port, which then tries to reopen itself here when a retry is due.
  virtual std::string upkeep() { return {}; }
  // When upkeep next has something to do (a retry of the lost port); no_deadline when
  // nothing is due.
  virtual Time upkeep_due() const { return no_deadline; }
  // A port that cannot open itself again reaches nothing new.
  virtual reopening_reach reopening_would_reach() const { return reopening_reach::nothing_new; }
  // Lets go of the line held, which then reads as lost and is opened again from its name.
  virtual void let_go() {}
};

}  // namespace tarvok::platform
