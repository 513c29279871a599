/*
 * Writes the link's traffic to the line trace, labelling each entry with a device looked up from
 * the address inside the text. Without a trace the tracer methods do nothing; with one, device_of
 * must be set as well, since calling an empty std::function throws.
 */
#include "link/line_tracer.h"

#include "devices/unit_slots.h"

namespace tarvok::link {
namespace {

// The digits between the opening "<" or ">" and the "/".
std::string_view address_in(std::string_view text) {
  const std::size_t open = text.find_first_of("<>");
  if (open == std::string_view::npos) return {};
  const std::size_t slash = text.find('/', open + 1);
  if (slash == std::string_view::npos) return {};
  // From ">11/PACOS_" this gives "11"; without a bracket or a later slash the result is empty.
  return text.substr(open + 1, slash - open - 1);
}

}  // namespace

std::string traced_device(const device_addresses& addresses, bool redundant, std::string_view frame_or_answer) {
  const std::string_view address = address_in(frame_or_answer);
  if (address.empty()) return "-";
  // Without redundancy only slot 1 is compared, so an address held in slot 0 or 2 is traced as
  // "addr".
  const std::size_t first = redundant ? 0 : 1;
  const std::size_t last = redundant ? 2 : 1;
  for (std::size_t unit = first; unit <= last; ++unit) {
    if (addresses[unit] == address) {
      return std::string(devices::slot_of(static_cast<int>(unit)).trace_name) + " " + std::string(address);
    }
  }
  return "addr " + std::string(address);
}

void line_tracer::sent(std::string_view frame) const {
  if (trace) trace->write("tx", device_of(frame), frame);
}

void line_tracer::answered(std::string_view answer, std::string_view frame) const {
  if (!trace) return;
  const std::string device = device_of(answer);
  trace->write("rx", device != "-" ? device : device_of(frame), answer);
}

void line_tracer::unanswered(std::string_view collected, std::string_view frame) const {
  if (trace) trace->write("rx", device_of(frame), "(no answer) " + std::string(collected));
}

}  // namespace tarvok::link
