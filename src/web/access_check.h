// Who may do what over HTTP. A command needs an operator's token, presented
// as "Authorization: Bearer TOKEN" (a browser never sends that header to
// another site by itself, so a page elsewhere cannot send commands in its
// visitor's name); reading needs a viewer's token only when the face is told
// so. The token itself is never kept, logged or echoed: only its name is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "setup/access_tokens.h"
#include "web/http_exchange.h"

namespace tarvok::web {

struct access_rules {
  std::vector<setup::access_token> tokens;  // tarvok.tokens as read at start
  bool tokens_for_reading = false;          // reading needs a viewer's token too
  bool read_only = false;                   // --read-only: no command from any face
};

// The token of an "Authorization: Bearer TOKEN" header; nothing for another scheme or none.
std::optional<std::string_view> bearer_token(const request& r);

enum class access_refusal {
  none,
  no_valid_token,  // 401: none, another scheme, or one tarvok.tokens does not hold
  viewer,          // 403: the token may read only
  read_only,       // 403: the program sends no commands
};

struct access_decision {
  access_refusal refusal = access_refusal::none;
  std::string who;    // the token's name; empty without a valid one
  std::string words;  // why, when refused
};

// A request to read: refused only when reading needs a token and it has no valid one.
access_decision check_reading(const request& r, const access_rules& rules);
// A command: an operator's token, on a program that sends commands.
access_decision check_command(const request& r, const access_rules& rules);

int status_of(access_refusal refusal);          // 200, 401 or 403
std::string_view refusal_name(access_refusal refusal);  // "no_valid_token", "viewer", "read_only"
// 401 carries the scheme it wants.
inline constexpr std::string_view bearer_challenge = "Bearer realm=\"tarvok\"";

}  // namespace tarvok::web
