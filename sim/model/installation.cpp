/*
 * Simulates the devices on the PC's line against times the caller passes in; it runs no clock of
 * its own. Received characters are assembled into frames, a finished frame is routed to the switch
 * unit or a transceiver, and the reply is queued as bytes with times for take_output to hand over.
 * Changes of address, rate or parity wait in pending_ until their answer is out, and settle
 * applies them on later calls. Times should therefore not run backwards: changes applied and bytes
 * taken are not undone.
 */
#include "model/installation.h"

#include <algorithm>
#include <utility>

#include "model/automatic_switching.h"
#include "model/control.h"

namespace sim {

namespace {

constexpr int default_switch_address = 10;
constexpr int default_single_address = 1;

std::size_t unit_index(DeviceId id) { return id == DeviceId::unit_b ? 1 : 0; }

Equipment initial_equipment(const InstallationOptions& o) {
  // With nothing set, a redundant installation gets 10 for the switch and 11 and 12 for the units.
  const int address = o.address >= 0 ? o.address : (o.redundant ? default_switch_address : default_single_address);
  Equipment e;
  if (!o.redundant) {
    e.units[0] = default_transceiver({address, o.line});
    return e;
  }
  e.switch_unit.comm.link = {address, o.line};
  e.units[0] = default_transceiver({o.unit_a_address >= 0 ? o.unit_a_address : address + 1, o.line});
  e.units[1] = default_transceiver({o.unit_b_address >= 0 ? o.unit_b_address : address + 2, o.line});
  // Copying the links makes the records match the units from the start, whatever addresses the
  // options gave.
  e.switch_unit.records = {e.units[0].comm.link, e.units[1].comm.link};
  return e;
}

}  // namespace

Installation::Installation(InstallationOptions options)
    : redundant_(options.redundant), equipment_(initial_equipment(options)), turnaround_(options.turnaround) {}

bool Installation::has_device(DeviceId id) const { return redundant_ || id == DeviceId::unit_a; }

TransceiverState& Installation::unit(DeviceId id) { return equipment_.units[unit_index(id)]; }
const TransceiverState& Installation::unit(DeviceId id) const { return equipment_.units[unit_index(id)]; }

const Link& Installation::pc_link() const {
  return redundant_ ? equipment_.switch_unit.comm.link : equipment_.units[0].comm.link;
}

LineSettings Installation::pc_line() const { return pc_link().line; }

void Installation::receive(Time at, std::uint8_t wire_byte, std::uint32_t sender_baud) {
  // Due changes come first, because they decide the rate and parity this character is read with.
  settle(at);
  // A character that ends exactly with the answer is still lost.
  if (busy_until_ && at <= *busy_until_) return;
  const auto line = pc_line();
  if (sender_baud != line.baud) {
    assembler_.reset();  // a character at another rate is noise and spoils the frame
    return;
  }
  const auto c = read_wire_byte(wire_byte, line.parity);
  const auto raw = assembler_.push(c.ch, c.parity_mismatch);
  if (!raw) return;
  if (const auto frame = parse_frame(*raw)) answer(*frame, at);
}

std::optional<Time> Installation::next_output_time() const {
  if (output_.empty()) return std::nullopt;
  return output_.front().at;
}

std::vector<TimedByte> Installation::take_output(Time up_to) {
  std::vector<TimedByte> taken;
  while (!output_.empty() && output_.front().at <= up_to) {
    taken.push_back(output_.front());
    output_.pop_front();
  }
  settle(up_to);
  return taken;
}

std::string Installation::control(std::string_view command, Time now) {
  settle(now);
  std::string reply = run_control(*this, command, now);
  if (redundant_) switch_automatically(equipment_);  // a fault, silence or set can make a move due
  return reply;
}

void Installation::send_raw(Time now, std::string_view bytes) {
  queue_bytes(now, bytes);
}

void Installation::settle(Time now) {
  auto due = [now](const PendingChange& p) { return p.due <= now; };
  for (const auto& p : pending_) {
    if (!due(p)) continue;
    if (p.device == DeviceId::switch_unit) {
      apply(p.change, equipment_.switch_unit.comm.link);
      continue;
    }
    apply(p.change, unit(p.device).comm.link);
    // The record has to follow the unit, or reachable() would find them different and the unit
    // would stop answering.
    if (p.through_switch) apply(p.change, equipment_.switch_unit.records[unit_index(p.device)]);
  }
  std::erase_if(pending_, due);
}

void Installation::answer(const Frame& frame, Time end) {
  if (redundant_)
    answer_redundant(frame, end);
  else
    answer_single(frame, end);
}

// Goes by the switch's records, not by the units' own addresses. If addresses coincide, the switch
// wins, then unit A.
std::optional<DeviceId> Installation::route(int address) const {
  const auto& s = equipment_.switch_unit;
  if (address == s.comm.link.address) return DeviceId::switch_unit;
  if (address == s.records[0].address) return DeviceId::unit_a;
  if (address == s.records[1].address) return DeviceId::unit_b;
  return std::nullopt;
}

void Installation::answer_redundant(const Frame& frame, Time end) {
  const auto target = route(frame.address);
  auto& s = equipment_.switch_unit;
  // A silenced switch cuts off the units too, since their frames pass through it.
  if (!target || s.silenced) return;
  // The line ends at the switch's UART, which judges the parity for every address it serves.
  if (frame.parity_error) return schedule(end, frame, parity_error_reply(s.comm.link.line.parity), *target);
  const Command command{frame.mnemonic, frame.value};
  if (*target == DeviceId::switch_unit) return schedule(end, frame, handle_switch(equipment_, command), *target);
  if (!reachable(equipment_, unit_index(*target))) return;
  schedule(end, frame, handle_transceiver(unit(*target), command), *target);
}

void Installation::answer_single(const Frame& frame, Time end) {
  auto& u = equipment_.units[0];
  if (frame.address != u.comm.link.address || u.silenced) return;
  if (frame.parity_error) return schedule(end, frame, parity_error_reply(u.comm.link.line.parity), DeviceId::unit_a);
  schedule(end, frame, handle_transceiver(u, {frame.mnemonic, frame.value}), DeviceId::unit_a);
}

void Installation::schedule(Time end, const Frame& frame, const Reply& reply, DeviceId device) {
  // With an empty queue, 9600 baud, the default turnaround of 20 ms and no processing time, the
  // first answer byte ends about 21.1 ms after the frame.
  const Time start = end + turnaround_ + reply.processing;
  queue_bytes(start, shaped(answer_text(frame.address, frame.mnemonic, reply.value)));
  busy_until_ = output_.empty() ? start : output_.back().at;
  // The change is held back until the last queued byte is out, so the line keeps the settings the
  // answer was framed with until then.
  if (!reply.link_change.empty())
    pending_.push_back({*busy_until_, device, reply.link_change, redundant_ && device != DeviceId::switch_unit});
}

void Installation::queue_bytes(Time start, std::string_view text) {
  const auto line = pc_line();
  const Time ct = character_time(line.baud);
  // Bytes still queued push the new ones back, which keeps output_ in time order; take_output
  // relies on that when it stops at the first later byte.
  Time at = output_.empty() ? start : std::max(start, output_.back().at);
  for (char c : text) {
    at += ct;
    const auto byte = static_cast<std::uint8_t>(c);
    output_.push_back({at, byte < 0x80 ? frame_parity(byte, line.parity) : byte});
  }
}

// The text needs at least two characters, or size() - 2 wraps round and substr throws. Padding
// counts only what comes before the CR: with pad_to 20, a shorter text comes out as 22 characters
// with its full ending, and a longer one is not cut.
std::string Installation::shaped(std::string text) {
  // The exchange leaves a default shape behind, so only one answer is spoiled.
  const AnswerShape shape = std::exchange(next_shape_, {});
  // The answer ends in CR ']'; padding and the missing ']' go around that end.
  std::string tail = text.substr(text.size() - 2);
  text.resize(text.size() - 2);
  if (text.size() < shape.pad_to) text.resize(shape.pad_to, ' ');
  if (shape.no_bracket) tail.pop_back();
  return text + tail;
}

}  // namespace sim
