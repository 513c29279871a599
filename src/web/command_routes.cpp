/*
 * Serves the routes that change the installation. Each handler first passes refused_access, which
 * settles who is asking and audits a refusal, then checks the path and the body, and only then
 * calls the desk. Field and path commands go through submit, which answers a failed check at once
 * and otherwise leaves the reply to `waits`. Fault latches and fault records are answered directly
 * from what the desk returns.
 */
#include "web/command_routes.h"

#include "web/command_body.h"
#include "web/command_replies.h"
#include "web/routing.h"
#include "web/whole_number.h"

namespace tarvok::web {
namespace {

// What a request tried, for the audit of its refusal. Names from the path
// are the client's: cut short, the trail holds no more of them.
struct attempt {
  std::string action;
  std::string device;
  std::string field;
};

constexpr std::size_t name_kept = 32;

// A name shorter than the limit comes through whole, since substr stops at the end of the text.
std::string short_name(std::string_view name) { return std::string(name.substr(0, name_kept)); }

std::string upper(std::string_view text) {
  std::string out(text);
  // Changes ASCII letters only, whatever the locale: 'a' is 97 and becomes 65, 'A'. Other bytes
  // pass unchanged.
  for (char& c : out) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
  return out;
}

// "switch", "A", "B" whatever their case, as the fault query takes them.
std::string slot_named(std::string_view text) {
  const std::string u = upper(text);
  // "Switch" becomes "switch" and "b" becomes "B". An unknown name goes on in capitals, for the
  // desk to judge.
  return u == "SWITCH" ? std::string("switch") : u;
}

std::string refusal_outcome(access_refusal refusal) {
  switch (refusal) {
    case access_refusal::none: return "";
    case access_refusal::no_valid_token: return "refused: no valid token";
    case access_refusal::viewer: return "refused: a viewer's token";
    case access_refusal::read_only: return "refused: read-only";
  }
  return "refused";
}

// The sender, or the refusal's reply (the attempt audited, never its token).
std::optional<response> refused_access(const request& r, const face_sources& s, const attempt& tried,
                                       commands::sender& from) {
  const access_decision d = check_command(r, s.access);
  if (d.refusal == access_refusal::none) {
    // Tested once here, so the handlers may call the desk's functions without testing each. This
    // reply leaves no audit entry.
    if (!s.desk.serves()) return not_sent_reply(503, "unavailable", "this face serves no commands");
    // The sender is filled in only on this way out; after a refusal it must not be used.
    from = {commands::face::http, d.who};
    return std::nullopt;
  }
  audit::audit_entry e;
  e.face = "http";
  // A viewer's refusal and a read-only one still carry the token's name, so the trail shows whose
  // token it was.
  e.who = d.who.empty() ? "(no valid token)" : d.who;
  e.action = tried.action;
  e.device = short_name(tried.device);
  e.field = short_name(tried.field);
  e.outcome = refusal_outcome(d.refusal);
  // Tested by itself, because a refusal can come before it is known whether the desk serves
  // anything.
  if (s.desk.record_refusal) s.desk.record_refusal(e);
  response refusal = not_sent_reply(status_of(d.refusal), refusal_name(d.refusal), d.words);
  if (d.refusal == access_refusal::no_valid_token) return unauthorized(std::move(refusal));
  return refusal;
}

response bad_request(const std::string& error) { return not_sent_reply(400, "bad_request", error); }

// Checked, put in line, and the reply held until the device has answered.
response submit(const face_sources& s, command_subject subject, std::string_view value, bool confirm,
                const commands::sender& from) {
  const view::device_view* device = view::find_device(s.view, subject.device);
  // A slot the view does not know lends its own text as the name, so the reply's words still have
  // a subject.
  subject.device_name = device != nullptr ? device->name : subject.device;
  const commands::submitted put = s.desk.submit_field(subject.device, subject.field, value, confirm, from);
  // Set before either reply is made, since both name it. It is the value as the check gives it
  // back, which need not be spelled as the client typed it.
  subject.sent = put.check.value;
  if (put.check.verdict != commands::request_verdict::accepted) return checked_reply(subject, put.check);
  return s.waits->await(put.ticket, std::move(subject));
}

}  // namespace

response set_field(const request& r, const face_sources& s) {
  // The route's values come in order, slot and then field; at() throws if there are fewer.
  const std::string slot = slot_named(r.path_values.at(0));
  const std::string field = upper(r.path_values.at(1));
  commands::sender from;
  if (auto refused = refused_access(r, s, {"set_field", slot, field}, from)) return std::move(*refused);
  const body_reading<field_body> body = read_field_body(r.body);
  if (!body.body) return bad_request(body.error);
  return submit(s, {slot, "", field, "", ""}, body.body->value, body.body->confirm, from);
}

response switch_path(const request& r, const face_sources& s) {
  const std::string path = r.path_values.at(0);
  commands::sender from;
  if (auto refused = refused_access(r, s, {"switch_path", "switch", path}, from)) return std::move(*refused);
  // Has to come before the body is read, because read_path_body takes every other word for
  // downlink. It comes after the access check, so a client without a token gets 401 even for an
  // unknown path.
  if (path != "uplink" && path != "downlink") {
    return not_sent_reply(404, "unknown", "no path " + short_name(path) + ": uplink or downlink");
  }
  const body_reading<path_body> body = read_path_body(path, r.body);
  if (!body.body) return bad_request(body.error);
  return submit(s, {"switch", "", body.body->field_of_switch, path, ""}, body.body->value, body.body->confirm, from);
}

response clear_fault_latches(const request& r, const face_sources& s) {
  commands::sender from;
  if (auto refused = refused_access(r, s, {"clear_latches", "", ""}, from)) return std::move(*refused);
  // A body that is not empty ends the request before anything is cleared.
  if (const std::string error = empty_body_error(r.body); !error.empty()) return bad_request(error);
  commands::action_done done = s.desk.clear_fault_latches(from);
  // Words are supplied only for a success that came without its own; a failure keeps what the desk
  // said.
  if (done.verdict == commands::request_verdict::accepted && done.words.empty()) {
    done.words = "the fault latches are cleared: every fault status is read again";
  }
  return action_reply(done);
}

response remove_fault(const request& r, const face_sources& s) {
  const std::string& number_text = r.path_values.at(0);
  commands::sender from;
  // The access check comes before the number is parsed, so the trail gets the text as the client
  // wrote it, cut short, in place of a field.
  if (auto refused = refused_access(r, s, {"remove_fault", "", short_name(number_text)}, from)) {
    return std::move(*refused);
  }
  const std::optional<std::uint64_t> number = whole_number(number_text);
  if (!number) return bad_request("a fault record's number is 1 (the newest) or more, as /api/v1/faults gives it");
  if (const std::string error = empty_body_error(r.body); !error.empty()) return bad_request(error);
  return action_reply(s.desk.remove_faults(from, *number));
}

response remove_all_faults(const request& r, const face_sources& s) {
  commands::sender from;
  if (auto refused = refused_access(r, s, {"remove_all_faults", "", ""}, from)) return std::move(*refused);
  // Matters most here: a body such as {"number": 3}, meant for a single record, is refused before
  // it could remove them all.
  if (const std::string error = empty_body_error(r.body); !error.empty()) return bad_request(error);
  return action_reply(s.desk.remove_faults(from, std::nullopt));
}

}  // namespace tarvok::web
