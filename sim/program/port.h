#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/line.h"

namespace simprog {

// The simulator's end of the PC's line: the master of a pty, or a real serial port.
class Port {
 public:
  // Both return nullopt and set `error` when the port cannot be opened.
  static std::optional<Port> open_pty(sim::LineSettings initial, std::string& error);
  static std::optional<Port> open_device(const std::string& path, sim::LineSettings settings, std::string& error);

  Port(Port&& other) noexcept;
  Port& operator=(Port&&) = delete;
  Port(const Port&) = delete;
  ~Port();

  int fd() const { return fd_; }
  const std::string& name() const { return name_; }

  // The rate the PC sends at: what the PC side set on the pty, or the port's own rate.
  std::uint32_t sender_baud() const;
  // "4800 baud, PARODD off": the PC side's settings as the port holds them (a pty keeps
  // the rate and PARODD of what the other side set, nothing more).
  std::string sender_line_text() const;
  // A received byte as the wire carried it. A real UART has already checked and dropped the
  // parity bit, so it is put back as the port's setting would have sent it.
  std::uint8_t wire_byte(std::uint8_t received) const;
  // An answer byte as it must be written to the port.
  std::uint8_t output_byte(std::uint8_t wire) const;
  // A real port follows the settings of the UART it stands for; a pty has none of its own.
  void follow(sim::LineSettings settings);

 private:
  Port(int fd, int slave_fd, std::string name, sim::LineSettings settings);

  int fd_;
  int slave_fd_;  // pty only: kept open so the pty outlives the terminal, and to read its termios
  std::string name_;
  sim::LineSettings settings_;
};

}  // namespace simprog
