/*
 * Takes a field command from the value in its table entry to its result, one at a time. The
 * arbiter's `out` is the single place for a command on the line: send_field_command fills it,
 * send_waiting_command does nothing while it is full, and take_command_answer or
 * end_unanswered_command empties it. Both of these go through finish, which files the result and
 * asks for the field to be read again. They must be called only while `out` holds a command.
 */
#include "commands/command_arbiter.h"

#include <utility>

#include "devices/unit_slots.h"
#include "state/conversions.h"
#include "state/field_tables.h"

namespace tarvok::commands {
namespace {

// The "sent" line, before the frame goes out; its number, or nothing when the trail failed.
std::optional<std::uint64_t> record_sent(const sending_parts& p, const field_target& t, const sender& from,
                                         const std::string& before, const std::string& sent) {
  // Only looked at here; the counter moves on after the line is recorded, so a failed record uses
  // up no number.
  const std::uint64_t number = p.record.trail.next_command;
  audit::audit_entry e;
  e.face = face_name(from.via);
  e.who = from.who;
  e.action = "set_field";
  e.device = slot_name(t.unit);
  e.field = field_name(p.devices, t);
  e.before = state::unpadded(before);
  e.sent = state::unpadded(sent);
  e.outcome = "sent";
  e.command = number;
  if (!record_action(p.record, e)) return std::nullopt;
  ++p.record.trail.next_command;
  return number;
}

// A new UCF, or RF OFF itself, leaves the unit's carrier off until someone turns it on.
void note_carrier(arbiter_state& arbiter, const finished_command& done) {
  const field_target& t = done.command.target;
  if (done.outcome.how != outcome::confirmed || t.unit == devices::switch_unit || t.table != state::field_table::status) {
    return;
  }
  const bool new_ucf = t.field == state::status_ucf;
  // Two letters decide, so "OFF" counts with or without padding behind it.
  const bool rf_off = t.field == state::status_rf && done.outcome.value.starts_with("OF");
  if (!new_ucf && !rf_off) return;
  const std::string who = done.command.from.who.empty() ? face_name(done.command.from.via) : done.command.from.who;
  std::string name(devices::slot_of(t.unit).name);
  // Shifts a lower-case ASCII letter to its capital, 'b' to 'B'; the slot's name must begin with
  // one.
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  arbiter.carrier_off[static_cast<std::size_t>(t.unit)] =
      name + "'s carrier is off since " + who + (new_ucf ? "'s new UCF" : "'s RF OFF") + ": RF ON brings it back";
}

void finish(arbiter_state& arbiter, const finished_command& done) {
  note_carrier(arbiter, done);
  // Ticket 0 is the default of send_field_command and marks a command whose result nobody collects
  // by ticket. Queued commands count from 1.
  if (done.command.ticket != 0) arbiter.finished[done.command.ticket] = done.outcome;
  arbiter.reads.push_back({done.command.audited, done.command.target, done.command.from, done.command.before,
                           done.command.sent, done.outcome});
}

}  // namespace

sending send_field_command(arbiter_state& arbiter, const sending_parts& p, const field_target& target,
                           const sender& from, std::string before, std::uint64_t ticket) {
  sending out;
  state::field_entry* entry = state::field_at(p.devices, target.table, target.unit, target.field);
  // The value to send is not a parameter: the caller must have put it in the table entry already,
  // with the old text in `before`.
  const std::string sent = entry != nullptr ? entry->value : std::string();
  const std::optional<std::uint64_t> audited = record_sent(p, target, from, before, sent);
  if (!audited) {
    if (entry != nullptr) entry->value = before;
    out.refusal = p.record.trail.failure;
    return out;
  }
  const bool redundant = p.config.setup.redundant_flag == 1;
  out.frame = frame_for(p.devices, redundant, target, before);
  p.link.command_frame = link::frame_start(out.frame.address) + out.frame.command + '\r';
  p.link.long_timeout = out.frame.long_timeout;
  p.sched.poll_outstanding = true;
  // `before` is moved away here, so the refusal above and frame_for had to use it first.
  arbiter.out = sent_command{ticket, target, from, std::move(before), sent, *audited};
  link::send_frame(p.link, p.line, devices::type_of(out.frame.unit), p.config.setup.user_br);
  out.sent = true;
  return out;
}

std::uint64_t queue_field_command(arbiter_state& arbiter, const field_target& target, std::string value,
                                  const sender& from) {
  const std::uint64_t ticket = arbiter.next_ticket++;
  arbiter.waiting.push_back({ticket, target, std::move(value), from});
  return ticket;
}

bool send_waiting_command(arbiter_state& arbiter, const sending_parts& p) {
  if (arbiter.waiting.empty() || arbiter.out) return false;
  // A copy, because pop_front destroys the element that front refers to.
  const waiting_command c = arbiter.waiting.front();
  arbiter.waiting.pop_front();
  state::field_entry* entry = state::field_at(p.devices, c.target.table, c.target.unit, c.target.field);
  if (entry == nullptr) {
    // No frame went out, yet the call returns true because a command has ended; the next one in
    // line waits for the next call.
    arbiter.finished[c.ticket] = {outcome::not_sent, "", "the field does not exist"};
    return true;
  }
  std::string before = entry->value;
  entry->value = c.value;
  // The entry's text has changed, so it no longer counts as shown. The same holds below, when a
  // failed record has put the old text back.
  entry->shown = false;
  const sending s = send_field_command(arbiter, p, c.target, c.from, std::move(before), c.ticket);
  if (!s.sent) {
    entry->shown = false;
    arbiter.finished[c.ticket] = {outcome::not_sent, "", s.refusal, true};
  }
  return true;
}

void refuse_waiting_commands(arbiter_state& arbiter, const std::string& reason) {
  // Only commands still in line end here; the one in `out` keeps waiting for its answer or
  // time-out.
  for (const waiting_command& c : arbiter.waiting) arbiter.finished[c.ticket] = {outcome::not_sent, "", reason};
  arbiter.waiting.clear();
}

finished_command take_command_answer(arbiter_state& arbiter, const answer_parts& parts, link::link_state& link) {
  // The command is copied before the reset, which destroys the original.
  finished_command done{*arbiter.out, {}};
  arbiter.out.reset();
  // The answer has to be judged before the response buffer is cleared below.
  done.outcome = take_programming_answer(parts, done.command.target, link.response_buffer.view(), done.command.before);
  link.command_frame.clear();
  link.response_buffer.clear();
  parts.sched.poll_outstanding = false;
  finish(arbiter, done);
  return done;
}

finished_command end_unanswered_command(arbiter_state& arbiter) {
  // Unlike take_command_answer, this touches neither the link's buffers nor the schedule's
  // poll_outstanding.
  finished_command done{*arbiter.out, {outcome::no_answer, "", ""}};
  arbiter.out.reset();
  finish(arbiter, done);
  return done;
}

}  // namespace tarvok::commands
