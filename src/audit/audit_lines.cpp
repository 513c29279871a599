/*
 * Turns an audit entry into one line of JSON and back, with the hashes that chain the lines.
 * audit_line adds `prev` and the line's own hash to what audit_object lays out; read_audit_line
 * cuts that hash off again, hashes the rest and parses it only when the two match. The hash is
 * taken over the text, so both directions must agree on the exact bytes.
 */
#include "audit/audit_lines.h"

#include <nlohmann/json.hpp>

#include "platform/files/line_appending.h"
#include "view/time_text.h"

namespace tarvok::audit {
namespace {

using json = nlohmann::ordered_json;

// Written and searched for as raw text. It cannot turn up inside a value, because the dump escapes
// the quotes there.
constexpr std::string_view hash_member = ",\"hash\":\"";

void put(json& j, const char* key, const std::optional<std::string>& value) {
  // An absent value leaves no member at all, so it reads back as absent and not as empty text.
  if (value) j[key] = *value;
}

std::optional<std::string> text_of(const json& j, const char* key) {
  const auto at = j.find(key);
  if (at == j.end() || !at->is_string()) return std::nullopt;
  return at->get<std::string>();
}

}  // namespace

json audit_object(const audit_entry& e, std::uint64_t number) {
  json j;
  j["line"] = number;
  j["time"] = view::iso8601_local(e.unix_ms);
  j["unix_ms"] = e.unix_ms;
  j["face"] = e.face;
  j["who"] = e.who;
  j["action"] = e.action;
  j["device"] = e.device;
  j["field"] = e.field;
  put(j, "before", e.before);
  put(j, "sent", e.sent);
  put(j, "answer", e.answer);
  put(j, "after", e.after);
  j["outcome"] = e.outcome;
  if (e.command) j["command"] = *e.command;
  return j;
}

std::string audit_line(const audit_entry& e, std::uint64_t number, std::string_view prev) {
  json j = audit_object(e, number);
  j["prev"] = std::string(prev);
  // Whatever the texts hold, the line stays one line: the dump escapes control characters.
  std::string line = j.dump(-1, ' ', false, json::error_handler_t::replace);
  const std::string hash = platform::sha256_hex(line);
  // The hash was taken with the brace in place; the brace makes room for the hash member and
  // returns after it, and read_audit_line puts it back before hashing.
  line.pop_back();  // the closing brace
  line.append(hash_member).append(hash).append("\"}");
  return line;
}

std::optional<read_line> read_audit_line(std::string_view line) {
  const std::size_t at = line.rfind(hash_member);
  if (at == std::string_view::npos || !line.ends_with("\"}")) return std::nullopt;
  const std::string_view hash = line.substr(at + hash_member.size(), line.size() - 2 - at - hash_member.size());
  const std::string without = std::string(line.substr(0, at)) + "}";
  if (hash.size() != chain_start.size() || platform::sha256_hex(without) != hash) return std::nullopt;
  // The `false` makes malformed text come back as a discarded value instead of an exception.
  const json j = json::parse(without, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  read_line r;
  r.hash = std::string(hash);
  r.prev = text_of(j, "prev").value_or("");
  // A member that is missing or of another type is no error: the default stays, here number 0.
  if (const auto n = j.find("line"); n != j.end() && n->is_number_unsigned()) r.number = n->get<std::uint64_t>();
  r.entry.line = r.number;
  if (const auto t = j.find("unix_ms"); t != j.end() && t->is_number_integer()) r.entry.unix_ms = t->get<std::int64_t>();
  r.entry.face = text_of(j, "face").value_or("");
  r.entry.who = text_of(j, "who").value_or("");
  r.entry.action = text_of(j, "action").value_or("");
  r.entry.device = text_of(j, "device").value_or("");
  r.entry.field = text_of(j, "field").value_or("");
  r.entry.before = text_of(j, "before");
  r.entry.sent = text_of(j, "sent");
  r.entry.answer = text_of(j, "answer");
  r.entry.after = text_of(j, "after");
  r.entry.outcome = text_of(j, "outcome").value_or("");
  if (const auto c = j.find("command"); c != j.end() && c->is_number_unsigned()) r.entry.command = c->get<std::uint64_t>();
  return r;
}

}  // namespace tarvok::audit
