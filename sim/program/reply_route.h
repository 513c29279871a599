// A control line may ask for its reply at a FIFO of its own, so that
// `tarvok-sim --demo-command` can print the reply and exit by it, while the
// simulator's standard output (the demo's sim.log) still gets every reply:
// "reply-to PATH<TAB>COMMAND".
#pragma once

#include <string>
#include <string_view>

namespace simprog {

struct routed_command {
  std::string command;
  std::string reply_path;  // empty: the reply goes to standard output only
};

routed_command route_of(std::string_view line);
// The control line that asks for `command`'s reply at `reply_path`.
std::string reply_request(const std::string& reply_path, std::string_view command);
// Writes the reply into the FIFO without waiting: a sender that gave up is no reader.
void send_reply(const std::string& reply_path, const std::string& reply);

}  // namespace simprog
