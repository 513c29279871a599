// What the link hands to the line trace (when one is kept): frames out,
// answers in, and answers that never came. The device is named by the
// address in the frame or answer.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/files/line_trace.h"

namespace tarvok::link {

// The address texts of the switch unit, unit A and unit B as the frames use them.
using device_addresses = std::array<std::string_view, 3>;

// "switch 10", "unit A 11", "unit B 12"; "addr 37" for an address no device in
// use has; "-" when the text carries no address.
std::string traced_device(const device_addresses& addresses, bool redundant, std::string_view frame_or_answer);

struct line_tracer {
  platform::LineTrace* trace = nullptr;  // none: nothing is traced
  std::function<std::string(std::string_view)> device_of{};  // traced_device with the addresses of the moment

  void sent(std::string_view frame) const;
  // An answer names its device; without an address it is the framed device's.
  void answered(std::string_view answer, std::string_view frame) const;
  void unanswered(std::string_view collected, std::string_view frame) const;
};

}  // namespace tarvok::link
