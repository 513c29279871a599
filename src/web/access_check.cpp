/*
 * Decides from a request's Authorization header and the access rules whether it may read or
 * command. Both checks look the token up the same way and return a decision with the refusal, the
 * token's name and the words for the client. The last two functions turn a refusal into its HTTP
 * status and its name.
 */
#include "web/access_check.h"

namespace tarvok::web {
namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  // Text of blanks alone must stop here: substr throws when it is told to start at npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string no_valid_token_words(bool presented, const access_rules& rules) {
  // `presented` is true only for a readable Bearer token, so a header of another scheme gets the
  // "no token" words.
  std::string words = presented ? "the token is not one of tarvok.tokens" : "no token: send Authorization: Bearer TOKEN";
  if (rules.tokens.empty()) words += " (tarvok.tokens holds none: make one with tarvok --new-token NAME ROLE)";
  return words;
}

const setup::access_token* presented_token(const request& r, const access_rules& rules) {
  const std::optional<std::string_view> token = bearer_token(r);
  return token ? setup::find_token(rules.tokens, *token) : nullptr;
}

}  // namespace

std::optional<std::string_view> bearer_token(const request& r) {
  const std::optional<std::string_view> header = r.header("Authorization");
  if (!header) return std::nullopt;
  const std::string_view value = trimmed(*header);
  const std::size_t blank = value.find(' ');
  // For "bearer   abc" the scheme is "bearer", matched in any case, and the second trim takes off
  // the remaining blanks to leave "abc".
  if (blank == std::string_view::npos || !equal_ignoring_case(value.substr(0, blank), "Bearer")) return std::nullopt;
  const std::string_view token = trimmed(value.substr(blank + 1));
  if (token.empty()) return std::nullopt;
  return token;
}

access_decision check_reading(const request& r, const access_rules& rules) {
  // With open reading the header is not looked at, so `who` stays empty even when a valid token
  // was sent.
  if (!rules.tokens_for_reading) return {};
  const setup::access_token* t = presented_token(r, rules);
  if (t == nullptr) return {access_refusal::no_valid_token, "", no_valid_token_words(bearer_token(r).has_value(), rules)};
  return {access_refusal::none, t->name, ""};
}

access_decision check_command(const request& r, const access_rules& rules) {
  const setup::access_token* t = presented_token(r, rules);
  if (t == nullptr) return {access_refusal::no_valid_token, "", no_valid_token_words(bearer_token(r).has_value(), rules)};
  // The role is tested before read_only, so a viewer is told of the role even on a read-only
  // program.
  if (t->role != setup::access_role::operator_role) {
    return {access_refusal::viewer, t->name, "the token " + t->name + " may read, not send commands"};
  }
  if (rules.read_only) return {access_refusal::read_only, t->name, "read-only: this program sends no commands"};
  return {access_refusal::none, t->name, ""};
}

int status_of(access_refusal refusal) {
  switch (refusal) {
    case access_refusal::none: return 200;
    case access_refusal::no_valid_token: return 401;
    case access_refusal::viewer:
    case access_refusal::read_only: return 403;
  }
  // Only a value outside the enumerators comes here, and it is still answered as a refusal.
  return 403;
}

std::string_view refusal_name(access_refusal refusal) {
  switch (refusal) {
    case access_refusal::none: return "";
    case access_refusal::no_valid_token: return "no_valid_token";
    case access_refusal::viewer: return "viewer";
    case access_refusal::read_only: return "read_only";
  }
  return "";
}

}  // namespace tarvok::web
