#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/exchange.h"
#include "model/frame.h"
#include "model/line.h"
#include "model/switch_unit.h"
#include "model/transceiver.h"

namespace sim {

struct InstallationOptions {
  bool redundant = true;
  int address = -1;  // the switch unit's (redundant) or the single unit's; -1: 10 redundant, 1 single
  int unit_a_address = -1, unit_b_address = -1;  // -1: address+1, address+2
  LineSettings line{9600, Parity::even};         // settings of every device
  Time turnaround = std::chrono::milliseconds(20);
};

enum class DeviceId { switch_unit, unit_a, unit_b };

// How the next answer is spoiled, for testing the terminal's reception.
struct AnswerShape {
  bool no_bracket = false;
  std::size_t pad_to = 0;  // 0: no padding
};

// The devices at the far end of the PC's line, on the caller's clock.
//
// Half duplex: from the end of a frame the device answers until the end of its answer, the
// device does not listen, so a frame sent meanwhile is lost (on the real bus it would collide
// with the answer). Queueing it instead would answer frames the terminal has already given up on.
class Installation {
 public:
  explicit Installation(InstallationOptions options = {});

  // One character from the PC: `at` = when its stop bit ends; `wire_byte` as the wire carries it
  // (at 7E2/7O2 bit 7 is the sender's parity bit); `sender_baud` = the rate it was sent at.
  void receive(Time at, std::uint8_t wire_byte, std::uint32_t sender_baud);
  std::optional<Time> next_output_time() const;  // `at` of the next answer byte not yet taken
  const std::deque<TimedByte>& queued_output() const { return output_; }  // not yet taken, in order
  // Answer bytes with at <= up_to, in order, bit 7 framed by the answering UART's setting.
  // Address, rate and parity changes whose answer is out by `up_to` take effect here.
  std::vector<TimedByte> take_output(Time up_to);
  LineSettings pc_line() const;  // the UART that ends the PC's line (switch unit, or the single unit)
  // One control command; returns the reply text (may be empty; errors start with "error:").
  std::string control(std::string_view command, Time now);

  bool redundant() const { return redundant_; }
  bool has_device(DeviceId id) const;
  Equipment& equipment() { return equipment_; }
  const Equipment& equipment() const { return equipment_; }
  SwitchState& switch_unit() { return equipment_.switch_unit; }
  const SwitchState& switch_unit() const { return equipment_.switch_unit; }
  TransceiverState& unit(DeviceId id);
  const TransceiverState& unit(DeviceId id) const;

  Time turnaround() const { return turnaround_; }
  void set_turnaround(Time t) { turnaround_ = t; }
  void shape_next_answer(AnswerShape shape) { next_shape_ = shape; }
  // Bytes straight onto the PC's line: 7-bit ones framed at the line's setting, others as given.
  void send_raw(Time now, std::string_view bytes);

 private:
  struct PendingChange {
    Time due;
    DeviceId device;
    LinkChange change;
    bool through_switch;
  };

  const Link& pc_link() const;
  void settle(Time now);
  void answer(const Frame& frame, Time end);
  void answer_redundant(const Frame& frame, Time end);
  void answer_single(const Frame& frame, Time end);
  std::optional<DeviceId> route(int address) const;
  void schedule(Time end, const Frame& frame, const Reply& reply, DeviceId device);
  void queue_bytes(Time start, std::string_view text);
  std::string shaped(std::string text);

  bool redundant_;
  Equipment equipment_;
  Time turnaround_;
  FrameAssembler assembler_;
  std::deque<TimedByte> output_;
  std::optional<Time> busy_until_;
  std::vector<PendingChange> pending_;
  AnswerShape next_shape_;
};

}  // namespace sim
