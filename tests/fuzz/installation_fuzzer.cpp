// The device model under an arbitrary line: whatever it heard, a frame at its
// settings is still answered, and its answer bytes come in time order.
//
// Input: one byte choosing the installation (bit 0: single transceiver) and
// the pause after each CR (the other bits, in character times), then the line.
// Each line byte is one character from a PC at 9600 baud, even parity: its low
// seven bits the character, its bit 7 whether the parity bit is spoiled, so
// every wire byte occurs and plain text in a seed is a well-formed frame.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_require.h"
#include "model/installation.h"
#include "model/line.h"

namespace tarvok::fuzz {
namespace {

constexpr std::uint32_t pc_baud = 9600;
constexpr auto far_future = std::chrono::hours(1);

struct line_clock {
  sim::Time now{std::chrono::seconds(1)};
  sim::Time last_output{};  // when the latest answer byte taken arrived
};

// Everything the devices send up to `up_to`, checked for time order.
std::string drain(sim::Installation& devices, sim::Time up_to, line_clock& clock) {
  std::string text;
  const sim::Parity parity = devices.pc_line().parity;
  for (const auto& b : devices.take_output(up_to)) {
    require(b.at >= clock.last_output && b.at <= up_to);
    clock.last_output = b.at;
    text += static_cast<char>(parity == sim::Parity::none ? b.byte : b.byte & 0x7F);
  }
  clock.now = std::max(clock.now, clock.last_output);
  return text;
}

void send_noise(sim::Installation& devices, std::uint8_t b, line_clock& clock) {
  const auto ch = static_cast<std::uint8_t>(b & 0x7F);
  const auto wire = static_cast<std::uint8_t>(sim::frame_parity(ch, sim::Parity::even) ^ (b & 0x80));
  clock.now += sim::character_time(pc_baud);
  devices.receive(clock.now, wire, pc_baud);
}

// A query for the equipment type at the address and settings the PC's end now has.
std::string ask_equipment(sim::Installation& devices, int address, line_clock& clock) {
  const sim::LineSettings line = devices.pc_line();
  for (char c : "<" + std::to_string(address) + "/ET_\r") {
    clock.now += sim::character_time(line.baud);
    devices.receive(clock.now, sim::frame_parity(static_cast<std::uint8_t>(c), line.parity), line.baud);
  }
  return drain(devices, clock.now + far_future, clock);
}

int pc_address(const sim::Installation& devices) {
  return devices.redundant() ? devices.switch_unit().comm.link.address
                             : devices.unit(sim::DeviceId::unit_a).comm.link.address;
}

}  // namespace
}  // namespace tarvok::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvok::fuzz;
  if (size == 0) return 0;
  sim::InstallationOptions options;
  options.redundant = (data[0] & 1) == 0;
  const int pause_characters = data[0] >> 1;
  sim::Installation devices(options);
  line_clock clock;
  for (std::size_t i = 1; i < size; ++i) {
    send_noise(devices, data[i], clock);
    if ((data[i] & 0x7F) == '\r') clock.now += pause_characters * sim::character_time(pc_baud);
    drain(devices, clock.now, clock);
  }
  // Let every answer and the changes it carries play out before asking.
  drain(devices, clock.now + far_future, clock);
  clock.now += std::chrono::milliseconds(1);
  const int address = pc_address(devices);
  const std::string answer = ask_equipment(devices, address, clock);
  require(answer.find(">" + std::to_string(address) + "/ET_") != std::string::npos);
  return 0;
}
