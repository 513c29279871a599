// Who may read and who may act over HTTP: the Bearer header read as RFC 6750
// has it, a token found by its hash, the role and --read-only in that order,
// and reading open unless the face is told otherwise.
#include <gtest/gtest.h>

#include "platform/files/line_appending.h"
#include "web/access_check.h"

namespace tarvok::web {
namespace {

// Each test puts a token in plain text into a header, while the rules hold only its SHA-256, so a
// request is accepted only if the check hashes what the header carries before comparing.
const std::string operator_token = "0f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0";
const std::string viewer_token = "aa55aa55aa55aa55aa55aa55aa55aa55aa55aa55aa55aa55aa55aa55aa55aa55";

// Called without arguments it leaves reading open and commands allowed. The first flag asks a
// token for reading, the second refuses commands even to an operator.
access_rules rules(bool for_reading = false, bool read_only = false) {
  return {{{"noc", setup::access_role::operator_role, platform::sha256_hex(operator_token)},
           {"wall", setup::access_role::viewer, platform::sha256_hex(viewer_token)}},
          for_reading,
          read_only};
}

// An absent value leaves the header out altogether, which is another case than an empty string:
// that one sends an Authorization header with nothing in it.
request with_authorization(std::optional<std::string> value) {
  request r{"POST", "/api/v1/faults", {}, {{"Host", "localhost"}}, "", {}};
  if (value) r.headers.emplace_back("Authorization", *value);
  return r;
}

TEST(AccessCheck, TheBearerHeaderAsClientsSendIt) {
  struct row {
    std::optional<std::string> header;
    std::optional<std::string> token;
  };
  const row rows[] = {
      {"Bearer abc", "abc"},
      {"bearer abc", "abc"},  // the scheme's case does not count
      {"BEARER   abc  ", "abc"},
      {"Bearer", std::nullopt},
      {"Bearer   ", std::nullopt},
      {"Basic dXNlcjpwYXNz", std::nullopt},
      {"Bearerabc", std::nullopt},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.header.value_or("(none)"));
    // The request has a name, and is not a temporary, so that it still exists when the token found
    // in it is read two lines below.
    const request req = with_authorization(r.header);
    const auto got = bearer_token(req);
    EXPECT_EQ(got ? std::optional<std::string>(*got) : std::nullopt, r.token);
  }
}

TEST(AccessCheck, ACommandNeedsAnOperatorsTokenOnAProgramThatSendsCommands) {
  struct row {
    const char* name;
    std::optional<std::string> header;
    bool read_only;
    access_refusal refusal;
    const char* who;
    int status;
  };
  // The unknown token is the operator's shifted by one character, so it has the right length and
  // still must not match. The stored hash sent as a token is hashed once more and finds nothing.
  // In the read-only rows the token is looked up first: an operator is refused by name with 403,
  // while a request without a token gets 401 as on any other program.
  const row rows[] = {
      {"operator", "Bearer " + operator_token, false, access_refusal::none, "noc", 200},
      {"viewer", "Bearer " + viewer_token, false, access_refusal::viewer, "wall", 403},
      {"no header", std::nullopt, false, access_refusal::no_valid_token, "", 401},
      {"unknown token", "Bearer " + operator_token.substr(1) + "1", false, access_refusal::no_valid_token, "", 401},
      {"the token's hash as the token", "Bearer " + platform::sha256_hex(operator_token), false,
       access_refusal::no_valid_token, "", 401},
      {"another scheme", "Basic " + operator_token, false, access_refusal::no_valid_token, "", 401},
      {"read-only, operator", "Bearer " + operator_token, true, access_refusal::read_only, "noc", 403},
      {"read-only, no token", std::nullopt, true, access_refusal::no_valid_token, "", 401},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const access_decision d = check_command(with_authorization(r.header), rules(false, r.read_only));
    EXPECT_EQ(d.refusal, r.refusal);
    EXPECT_EQ(d.who, r.who);
    EXPECT_EQ(status_of(d.refusal), r.status);
    // Words are there exactly when the command is refused, so an accepted decision carries none.
    EXPECT_EQ(d.words.empty(), r.refusal == access_refusal::none);
    EXPECT_EQ(d.words.find(operator_token), std::string::npos) << "never the token";
  }
}

TEST(AccessCheck, ReadingIsOpenUnlessATokenIsAskedFor) {
  EXPECT_EQ(check_reading(with_authorization(std::nullopt), rules()).refusal, access_refusal::none);
  // With reading open a wrong token is no worse than none. Once a token is asked for, both are
  // refused alike, and either role is enough.
  EXPECT_EQ(check_reading(with_authorization("Bearer wrong"), rules()).refusal, access_refusal::none);
  const access_rules asking = rules(true);
  EXPECT_EQ(check_reading(with_authorization(std::nullopt), asking).refusal, access_refusal::no_valid_token);
  EXPECT_EQ(check_reading(with_authorization("Bearer wrong"), asking).refusal, access_refusal::no_valid_token);
  EXPECT_EQ(check_reading(with_authorization("Bearer " + viewer_token), asking).who, "wall");
  EXPECT_EQ(check_reading(with_authorization("Bearer " + operator_token), asking).who, "noc") << "an operator reads too";
}

TEST(AccessCheck, AFaceWithoutTokensSaysHowToMakeOne) {
  // Empty rules hold no token at all, so even a well-formed one is refused with the same kind as
  // an unknown one. Only the words tell the two apart, by naming the option that makes a token.
  const access_decision d = check_command(with_authorization("Bearer " + operator_token), {});
  EXPECT_EQ(d.refusal, access_refusal::no_valid_token);
  EXPECT_NE(d.words.find("--new-token"), std::string::npos) << d.words;
}

}  // namespace
}  // namespace tarvok::web
