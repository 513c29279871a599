// The telnet side of a port on a terminal server: RFC 854 option negotiation with the
// COM-PORT-OPTION of RFC 2217, so that line settings, RTS and purges reach the remote
// UART. Pure byte work: what to send, and what the server's bytes mean.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvok::platform {

class TelnetComPort {
 public:
  // Asked for on connecting: the client does COM-PORT-OPTION, binary and no go-ahead;
  // notifications of line and modem state are switched off.
  std::string start();
  // Data bytes as they go on the connection (IAC doubled; CR NUL if binary was refused).
  std::string data(std::string_view bytes) const;

  std::string set_baud(std::uint32_t baud) const;
  std::string set_data_size(int data_bits) const;
  std::string set_parity(int parity_bits) const;  // parity_even / parity_odd / parity_none
  std::string set_stop_size(int stop_bits) const;
  std::string set_rts(bool on) const;
  std::string purge(bool receive, bool transmit) const;  // the server's queues

  // Sorts bytes from the server: data is appended to `data`, what telnet must answer to
  // `replies`.
  void receive(std::string_view bytes, std::string& data, std::string& replies);

  // What the server last reported for its UART (nullopt before any report).
  std::optional<std::uint32_t> reported_baud() const { return reported_baud_; }
  std::optional<int> reported_parity() const { return reported_parity_; }  // parity_* bits

 private:
  enum class state { data, iac, option, sub, sub_iac };
  struct option {
    bool local = false;    // we do it (WILL accepted)
    bool remote = false;   // the server does it (DO accepted)
    bool asked_will = false;
    bool asked_do = false;
  };

  void negotiate(std::uint8_t verb, std::uint8_t code, std::string& replies);
  void end_subnegotiation();

  state state_ = state::data;
  std::uint8_t verb_ = 0;
  bool after_cr_ = false;
  std::string sub_;
  std::array<option, 256> options_{};
  std::optional<std::uint32_t> reported_baud_;
  std::optional<int> reported_parity_;
};

}  // namespace tarvok::platform
