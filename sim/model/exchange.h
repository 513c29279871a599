#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/line.h"

namespace sim {

// Where a device listens.
struct Link {
  int address = 1;
  LineSettings line;
  friend bool operator==(const Link&, const Link&) = default;
};

// Address and line changes wait until the answer is out, so they travel with the reply.
struct LinkChange {
  std::optional<int> address;
  std::optional<std::uint32_t> baud;
  std::optional<Parity> parity;
  bool empty() const { return !address && !baud && !parity; }
};
void apply(const LinkChange& change, Link& link);

struct Command {
  std::string mnemonic;
  std::string value;  // empty: a query
};

enum class ErrorCode { unknown_command = 1, out_of_range, locked, not_programmed, not_installed, parity };

struct Reply {
  std::string value;  // the text after '_'; several lines are separated by CR, the last has none
  Time processing{};  // on top of the turnaround
  LinkChange link_change;
};

Reply error_reply(ErrorCode code);
// A UART at 8N2 says so with a second blank, which is how the terminal tells odd from none.
Reply parity_error_reply(Parity own);

// '>' address '/' mnemonic '_' value CR ']'
std::string answer_text(int address, std::string_view mnemonic, std::string_view value);

}  // namespace sim
