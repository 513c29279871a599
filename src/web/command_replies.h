// What the API answers to a command: its HTTP status and a JSON body that
// says what came of it in one word (`outcome`: confirmed, ERR, LOCK,
// no_answer, not_sent, done), why it was not sent (`why`), and in `words`
// what the terminal would say.
//
//   200 confirmed (the value read back), or F6/F8/F9 done
//   400 a body that does not read           401 no valid token
//   403 a viewer's token, --read-only, a field that is only read
//   404 no such device, field or fault record
//   409 asked again first (confirm_required), the front panel LOCKed, not now
//       (terminal mode, a search, the terminal editing that device, the fault log open)
//   422 a value the field does not take, or the device answered ERR
//   503 the port is lost, or the audit trail cannot be written
//   504 the device did not answer
#pragma once

#include <string>
#include <string_view>

#include "commands/command.h"
#include "commands/face_requests.h"
#include "web/http_exchange.h"

namespace tarvok::web {

int status_of(commands::request_verdict verdict);
int status_of(const commands::result& r);
std::string_view verdict_name(commands::request_verdict verdict);  // "unknown", "bad_value", ...
std::string_view outcome_name(commands::outcome how);              // "confirmed", "ERR", "LOCK", ...

// A field or path command, as its reply names it.
struct command_subject {
  std::string device;       // its slot: "switch", "A", "B"
  std::string device_name;  // "unit B", for the words
  std::string field;        // "DCF", "ULS"
  std::string path;         // "uplink" or "downlink" for a path's command; empty for a field's
  std::string sent;         // the value as it goes out
};

// Not sent: refused before the line, for `why` (a verdict's or the access check's name).
response not_sent_reply(int status, std::string_view why, const std::string& words);
// Refused by the command layer's check (needs_confirmation among them).
response checked_reply(const command_subject& subject, const commands::request_check& check);
// What came of a command that went in line.
response result_reply(const command_subject& subject, const commands::result& r);
// F6, F8, F9.
response action_reply(const commands::action_done& done);
// A reply that waited longer than the face waits: the command may still go.
response gave_up_reply(const command_subject& subject, int seconds);

}  // namespace tarvok::web
