/*
 * Builds the HTTP replies to commands. What is stopped before the line is answered from a verdict,
 * what went in line from its outcome, and each has its own mapping to a status and to a word. The
 * reply functions join these with the subject and a sentence for people, and json_reply writes the
 * result.
 */
#include "web/command_replies.h"

#include <nlohmann/json.hpp>

#include "state/conversions.h"
#include "web/json_text.h"

namespace tarvok::web {
namespace {

using json = nlohmann::ordered_json;
using commands::outcome;
using commands::request_verdict;

response json_reply(int status, const json& body) {
  response r;
  r.status = status;
  r.content_type = "application/json";
  r.body = json_text(body) + "\n";
  return r;
}

json subject_json(const command_subject& s) {
  json j{{"device", s.device}, {"field", s.field}};
  // A field's command leaves "path" out altogether instead of sending it empty.
  if (!s.path.empty()) j["path"] = s.path;
  j["sent"] = s.sent;
  return j;
}

std::string result_words(const command_subject& s, const commands::result& r) {
  const std::string what = s.field + " " + s.sent;
  switch (r.how) {
    // Quotes the value in the result, where the refused, locked and unanswered cases quote the
    // value sent.
    case outcome::confirmed: return s.device_name + " confirmed " + s.field + " " + std::string(state::unpadded(r.value));
    case outcome::refused: return s.device_name + " refused " + what + " (ERR): " + s.field + " keeps its value";
    case outcome::locked: return s.device_name + " is locked at its front panel (LOCK): " + what + " not taken";
    case outcome::no_answer:
      return s.device_name + " did not answer " + what + ": the next poll reads what it holds";
    case outcome::not_sent: return "not sent: " + r.reason;
  }
  return "";
}

}  // namespace

int status_of(request_verdict verdict) {
  switch (verdict) {
    case request_verdict::accepted: return 200;
    case request_verdict::unknown: return 404;
    case request_verdict::bad_value: return 422;
    case request_verdict::forbidden: return 403;
    case request_verdict::conflict:
    // Shares 409 with conflict; a client tells the two apart by `why` and by confirm_required.
    case request_verdict::needs_confirmation: return 409;
    case request_verdict::unavailable: return 503;
  }
  // Reached only by a value that is none of the enumerators.
  return 500;
}

int status_of(const commands::result& r) {
  switch (r.how) {
    case outcome::confirmed: return 200;
    case outcome::refused: return 422;
    case outcome::locked: return 409;
    case outcome::no_answer: return 504;
    // Put in line and then not sent: the line was taken (terminal mode), or nothing could record it.
    case outcome::not_sent: return r.unrecorded ? 503 : 409;
  }
  return 500;
}

std::string_view verdict_name(request_verdict verdict) {
  switch (verdict) {
    case request_verdict::accepted: return "accepted";
    case request_verdict::unknown: return "unknown";
    case request_verdict::bad_value: return "bad_value";
    case request_verdict::forbidden: return "forbidden";
    case request_verdict::conflict: return "conflict";
    case request_verdict::needs_confirmation: return "needs_confirmation";
    case request_verdict::unavailable: return "unavailable";
  }
  return "";
}

std::string_view outcome_name(outcome how) {
  switch (how) {
    case outcome::confirmed: return "confirmed";
    case outcome::refused: return "ERR";
    case outcome::locked: return "LOCK";
    case outcome::no_answer: return "no_answer";
    case outcome::not_sent: return "not_sent";
  }
  return "";
}

response not_sent_reply(int status, std::string_view why, const std::string& words) {
  // The JSON library reads a braced list of pairs that each begin with a string as an object, not
  // as an array.
  return json_reply(status, {{"outcome", "not_sent"}, {"why", why}, {"words", words}});
}

response checked_reply(const command_subject& subject, const commands::request_check& check) {
  json j{{"outcome", "not_sent"}, {"why", verdict_name(check.verdict)}};
  // The subject goes along so that the client can show what it is about to confirm. Its `sent` has
  // to be filled in by then, which the command route does before it calls this.
  if (check.verdict == request_verdict::needs_confirmation) {
    j["confirm_required"] = true;
    j.update(subject_json(subject));
  }
  j["words"] = check.words;
  return json_reply(status_of(check.verdict), j);
}

response result_reply(const command_subject& subject, const commands::result& r) {
  json j{{"outcome", outcome_name(r.how)}};
  // Must agree with status_of: "unavailable" goes with 503 and "conflict" with 409, the same pairs
  // a verdict gives before the line.
  if (r.how == outcome::not_sent) j["why"] = r.unrecorded ? "unavailable" : "conflict";
  j.update(subject_json(subject));
  // Without an answer from the device there is no value to report, so no_answer and not_sent leave
  // the member out.
  if (r.how == outcome::confirmed || r.how == outcome::refused || r.how == outcome::locked) {
    j["value"] = std::string(state::unpadded(r.value));  // read back, or the device's answer
  }
  j["words"] = result_words(subject, r);
  return json_reply(status_of(r), j);
}

response action_reply(const commands::action_done& done) {
  // The action's own words are kept on failure; only the status and `why` are derived from the
  // verdict.
  if (done.verdict != request_verdict::accepted) {
    return not_sent_reply(status_of(done.verdict), verdict_name(done.verdict), done.words);
  }
  return json_reply(200, {{"outcome", "done"}, {"words", done.words}});
}

response gave_up_reply(const command_subject& subject, int seconds) {
  // The status is 504 as for no_answer, so `outcome` is what sets them apart: here the command may
  // still be carried out, and a client that simply repeats it could send it twice.
  json j{{"outcome", "unknown"}};
  j.update(subject_json(subject));
  j["words"] = "no result within " + std::to_string(seconds) +
               " s: the command is still in line or out; /api/v1/audit will have what came of it";
  return json_reply(504, j);
}

}  // namespace tarvok::web
