/*
 * Labels line traffic with the device it belongs to and writes it to the line trace. The label
 * comes from comparing the address inside the text with the address fields of the devices. Sent
 * frames arrive through a callback handed to the link, while answers and missing answers are
 * written by direct calls. With no trace kept, the callback is empty and the direct calls return
 * at once.
 */
#include "run/frame_trace.h"

#include <array>

#include "platform/files/line_trace.h"
#include "run/monitor.h"
#include "state/field_tables.h"

namespace tarvok::run {
namespace {

// The digits between the opening "<" or ">" and the "/".
std::string_view address_in(std::string_view text) {
  // For "<12/" the bracket is at 0 and the slash at 3, so two characters from position 1 give
  // "12". The result is a view into the caller's text.
  const std::size_t open = text.find_first_of("<>");
  if (open == std::string_view::npos) return {};
  const std::size_t slash = text.find('/', open + 1);
  if (slash == std::string_view::npos) return {};
  return text.substr(open + 1, slash - open - 1);
}

}  // namespace

std::string traced_device(const monitor& m, std::string_view frame_or_answer) {
  const std::string_view address = address_in(frame_or_answer);
  if (address.empty()) return "-";
  static constexpr std::array<const char*, 3> names{"switch", "unit A", "unit B"};
  // Without redundancy both bounds are unit A, so the switch and unit B fields are not compared.
  const int first = m.redundant() ? state::switch_unit : state::unit_a;
  const int last = m.redundant() ? state::unit_b : state::unit_a;
  for (int unit = first; unit <= last; ++unit) {
    const auto u = static_cast<std::size_t>(unit);
    // Texts are compared, not numbers: "07" does not match "7". If two units show the same
    // address, the first in order gives the name.
    if (m.devices.comm_fields[u][state::comm_address].value == address) return std::string(names[u]) + " " + std::string(address);
  }
  return "addr " + std::string(address);
}

std::function<void(std::string_view)> sent_tracer(monitor& m) {
  if (!m.platform.line_trace) return {};
  // The monitor is captured by reference and must outlive this callback.
  return [&m](std::string_view bytes) { m.platform.line_trace->write("tx", traced_device(m, bytes), bytes); };
}

void trace_answer(monitor& m) {
  if (!m.platform.line_trace) return;
  const std::string_view answer = m.link.response_buffer.view();
  const std::string device = traced_device(m, answer);
  // An answer that carries no address is put down to the device the last command frame was
  // addressed to.
  m.platform.line_trace->write("rx", device != "-" ? device : traced_device(m, m.link.command_frame), answer);
}

void trace_no_answer(monitor& m) {
  if (!m.platform.line_trace) return;
  // A partial answer may lack its address, so the command frame names the device and whatever
  // arrived follows the note.
  m.platform.line_trace->write("rx", traced_device(m, m.link.command_frame),
                               "(no answer) " + std::string(m.link.response_buffer.view()));
}

}  // namespace tarvok::run
