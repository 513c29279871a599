/*
 * Writes the audit lines of commands and gives the texts they use for units, fields, faces and
 * outcomes. record_action is the common way in: it stamps the time, appends to the trail and only
 * then passes the entry to the events, so an action that could not be recorded raises no event.
 * record_done adds the closing line of a set_field under the command's own number.
 */
#include "commands/command_record.h"

#include <chrono>

#include "devices/unit_slots.h"
#include "state/conversions.h"
#include "state/field_tables.h"

namespace tarvok::commands {
namespace {

// A search on slot A reads "terminal op: search A ACQUIRE = YES (sent)" for the sender "op"; empty
// parts are left out.
std::string event_text(const audit::audit_entry& e) {
  std::string text = e.face + " " + e.who + ": " + e.action;
  if (!e.device.empty()) text += " " + e.device;
  if (!e.field.empty()) text += " " + e.field;
  if (e.sent) text += " = " + *e.sent;
  return text + " (" + e.outcome + ")";
}

}  // namespace

std::string slot_name(int unit) { return std::string(devices::slot_of(unit).slot); }

std::string field_name(const state::device_state& devices, const field_target& t) {
  const state::field_entry* entry = state::field_at(devices, t.table, t.unit, t.field);
  // A target without a table entry gives an empty name, and the action is still recorded.
  return entry != nullptr ? std::string(entry->name) : std::string();
}

std::string face_name(face f) { return f == face::http ? "http" : "terminal"; }

std::string outcome_text(const result& r) {
  switch (r.how) {
    case outcome::confirmed: return "confirmed";
    case outcome::refused: return "refused (ERR)";
    case outcome::locked: return "refused (LOCK)";
    case outcome::no_answer: return "no answer";
    case outcome::not_sent: return "not sent: " + r.reason;
  }
  return "";
}

bool record_action(const record_parts& p, audit::audit_entry entry) {
  // The entry is a copy, so the caller's stays unstamped; trail and event share this one time.
  entry.unix_ms = std::chrono::duration_cast<std::chrono::milliseconds>(p.clock.unix_time()).count();
  if (!audit::record(p.trail, entry)) return false;
  p.events.append({0, entry.unix_ms, view::event_kind::command, entry.device, entry.field, entry.before.value_or(""),
                   entry.sent.value_or(""), event_text(entry)});
  return true;
}

bool record_done(const record_parts& p, const state::device_state& devices, const pending_read& r,
                 const std::optional<std::string>& after) {
  audit::audit_entry e;
  e.face = face_name(r.from.via);
  e.who = r.from.who;
  e.action = "set_field";
  e.device = slot_name(r.target.unit);
  e.field = field_name(devices, r.target);
  e.before = state::unpadded(r.before);
  e.sent = state::unpadded(r.sent);
  // Without an answer the member stays out of the line, which keeps silence apart from an empty
  // answer.
  e.answer = r.outcome.how == outcome::no_answer ? std::nullopt : std::optional<std::string>(r.outcome.value);
  if (after) e.after = state::unpadded(*after);
  // Without a later reading, a confirmed command is recorded as "confirmed; not read again".
  e.outcome = outcome_text(r.outcome) + (after ? "" : "; not read again");
  e.command = r.command;
  return record_action(p, e);
}

}  // namespace tarvok::commands
