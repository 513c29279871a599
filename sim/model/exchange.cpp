/*
 * Builds the reply and answer texts and applies link changes, touching only the fields that are
 * set.
 */
#include "model/exchange.h"

#include <array>

namespace sim {

namespace {

// Ordered as ErrorCode, whose values start at 1, so a code's message is at code - 1.
constexpr std::array<std::string_view, 6> error_messages{
    "UNKNOWN COMMAND", "VALUE OUT OF RANGE", "UNIT LOCKED", "NOT PROGRAMMED", "NOT INSTALLED", "PARITY ERROR"};

}  // namespace

void apply(const LinkChange& change, Link& link) {
  if (change.address) link.address = *change.address;
  if (change.baud) link.line.baud = *change.baud;
  if (change.parity) link.line.parity = *change.parity;
}

Reply error_reply(ErrorCode code) {
  const auto n = static_cast<int>(code);
  return {"?" + std::to_string(n) + " " + std::string(error_messages[static_cast<std::size_t>(n - 1)]), {}, {}};
}

Reply parity_error_reply(Parity own) {
  Reply reply = error_reply(ErrorCode::parity);
  // Position 2 follows "?6", giving "?6  PARITY ERROR" with two blanks.
  if (own == Parity::none) reply.value.insert(2, " ");
  return reply;
}

// Address 1, BR and 9600 give ">1/BR_9600", then CR and "]".
std::string answer_text(int address, std::string_view mnemonic, std::string_view value) {
  std::string text = ">" + std::to_string(address) + "/";
  text.append(mnemonic).append("_").append(value).append("\r]");
  return text;
}

}  // namespace sim
