// What a command's reply says: the status of each verdict and each outcome,
// and a body a script can branch on (outcome, why) with the words an
// operator reads.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "web/command_replies.h"

namespace tarvok::web {
namespace {

using commands::outcome;
using commands::request_verdict;

// The replies take the device from the first member ("B"), the name used in the words from the
// second ("unit B"), the field from the third and what was sent from the last.
const command_subject dcf{"B", "unit B", "DCF", "", "11900.000"};

// A body that is no JSON makes parse throw, which fails the test that asked for it.
nlohmann::json body_of(const response& r) { return nlohmann::json::parse(r.body); }

TEST(CommandReplies, ARefusalBeforeTheLineHasTheStatusOfItsKind) {
  struct row {
    request_verdict verdict;
    int status;
    const char* why;
  };
  // Conflict and needs_confirmation share the status 409, so a client has to look at "why" or
  // "confirm_required" to know whether sending the command again with a confirmation can help.
  const row rows[] = {
      {request_verdict::unknown, 404, "unknown"},
      {request_verdict::bad_value, 422, "bad_value"},
      {request_verdict::forbidden, 403, "forbidden"},
      {request_verdict::conflict, 409, "conflict"},
      {request_verdict::needs_confirmation, 409, "needs_confirmation"},
      {request_verdict::unavailable, 503, "unavailable"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.why);
    const response got = checked_reply(dcf, {r.verdict, "why in words", {}, "11900.000"});
    EXPECT_EQ(got.status, r.status);
    const nlohmann::json body = body_of(got);
    EXPECT_EQ(body["outcome"], "not_sent");
    EXPECT_EQ(body["why"], r.why);
    EXPECT_EQ(body["words"], "why in words");
    // The key is left out and not set to false for the other verdicts, so its mere presence tells
    // a script what to do.
    EXPECT_EQ(body.contains("confirm_required"), r.verdict == request_verdict::needs_confirmation);
  }
}

TEST(CommandReplies, AConfirmationNamesWhatItWouldSendAndTheTerminalsWords) {
  const std::string words = "Unit B carries the downlink: a new DCF moves its receiver off the carrier.";
  const nlohmann::json body = body_of(checked_reply(dcf, {request_verdict::needs_confirmation, words, {}, "11900.000"}));
  EXPECT_EQ(body["confirm_required"], true);
  EXPECT_EQ(body["device"], "B");
  EXPECT_EQ(body["field"], "DCF");
  EXPECT_EQ(body["sent"], "11900.000");
  EXPECT_EQ(body["words"], words);
}

TEST(CommandReplies, WhatTheDeviceDidHasTheStatusOfItsOutcome) {
  struct row {
    commands::result result;
    int status;
    const char* outcome_name;
    const char* value;  // nullptr: none in the body
    const char* words;  // a part of them
  };
  // For a refusal and a lock the outcome in the body is the device's own answer, ERR or LOCK, and
  // not the name of the enum value. Padding is cut from a confirmed value, so "A  " is given as
  // "A". The two not_sent rows differ in the last member of the result: left out, the reply is
  // 409; set to true, as for an audit that could not be written, it is 503.
  const row rows[] = {
      {{outcome::confirmed, "11900.000", ""}, 200, "confirmed", "11900.000", "unit B confirmed DCF 11900.000"},
      {{outcome::confirmed, "A  ", ""}, 200, "confirmed", "A", "confirmed"},
      {{outcome::refused, "ERR", ""}, 422, "ERR", "ERR", "(ERR)"},
      {{outcome::locked, "LOCK", ""}, 409, "LOCK", "LOCK", "(LOCK)"},
      {{outcome::no_answer, "", ""}, 504, "no_answer", nullptr, "did not answer"},
      {{outcome::not_sent, "", "terminal mode has the line"}, 409, "not_sent", nullptr, "terminal mode has the line"},
      {{outcome::not_sent, "", "tarvok.audit not written: No space left on device", true}, 503, "not_sent", nullptr,
       "No space left"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.outcome_name);
    const response got = result_reply(dcf, r.result);
    EXPECT_EQ(got.status, r.status);
    EXPECT_EQ(got.content_type, "application/json");
    const nlohmann::json body = body_of(got);
    EXPECT_EQ(body["outcome"], r.outcome_name);
    EXPECT_EQ(body["device"], "B");
    EXPECT_EQ(body["sent"], "11900.000");
    if (r.value) {
      EXPECT_EQ(body["value"], r.value);
    } else {
      // Without an answer from the device the key is missing altogether, so a client cannot take
      // an empty string for a value read back.
      EXPECT_FALSE(body.contains("value"));
    }
    EXPECT_NE(body["words"].get<std::string>().find(r.words), std::string::npos) << body["words"];
  }
}

TEST(CommandReplies, ActionsAndAReplyGivenUpOn) {
  // Actions have no device reply to wait for: an accepted one is 200 with the outcome "done", and
  // a refused one has the status its verdict has for a field, 409 for a conflict and 404 for
  // something unknown.
  EXPECT_EQ(action_reply({request_verdict::accepted, "removed: 01/03/27 11:15:42 Unit A HPA"}).status, 200);
  EXPECT_EQ(body_of(action_reply({request_verdict::accepted, "done"}))["outcome"], "done");
  EXPECT_EQ(action_reply({request_verdict::conflict, "the fault log is open at the terminal"}).status, 409);
  EXPECT_EQ(action_reply({request_verdict::unknown, "no fault record 9"}).status, 404);
  // Giving up has the same status 504 as a device that did not answer, so only the outcome tells a
  // client that the command may still take effect.
  const response late = gave_up_reply(dcf, 40);
  EXPECT_EQ(late.status, 504);
  EXPECT_EQ(body_of(late)["outcome"], "unknown") << "not no_answer: the device may yet answer";
}

}  // namespace
}  // namespace tarvok::web
