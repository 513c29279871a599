// The routes that act, on a desk that records what it is asked: who may
// call them (a refusal audited with what was tried, never the token), what
// each passes to the command layer, and a field's reply held until the
// command's result is taken.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "face_fixture.h"
#include "recording_desk.h"
#include "platform/files/line_appending.h"
#include "platform/time/virtual_clock.h"
#include "web/face_routes.h"

namespace tarvok::web {
namespace {

using commands::request_verdict;

// One repeated letter per token makes them easy to search for in a reply, and the wrong token used
// further down has the same length.
const std::string operator_token(64, 'c');
const std::string viewer_token(64, 'v');

struct CommandRoutes : ::testing::Test {
  face_fixture installation;
  // The clock has to stand before the waits, because members are built in the order they are
  // declared and the waits are built from it.
  platform::VirtualClock clock{platform::default_virtual_start()};
  command_waits waits{clock};
  recording_desk desk;
  access_rules access{{{"noc", setup::access_role::operator_role, platform::sha256_hex(operator_token)},
                       {"wall", setup::access_role::viewer, platform::sha256_hex(viewer_token)}},
                      false,
                      false};

  // The sources are put together anew for each request, so a test can change the access rules or
  // the desk between two calls and the next request sees it. An empty token sends no Authorization
  // header at all, and a call that names no token is the operator's.
  response send(std::string method, std::string path, std::string body, const std::string& token = operator_token) {
    face_sources s = installation.sources();
    s.desk = desk.desk();
    s.access = access;
    s.waits = &waits;
    request r{std::move(method), std::move(path), {}, {{"Host", "localhost"}}, std::move(body), {}};
    if (!token.empty()) r.headers.emplace_back("Authorization", "Bearer " + token);
    return route_request(face_routes(), r, s);
  }
};

nlohmann::json body_of(const response& r) { return nlohmann::json::parse(r.body); }

TEST_F(CommandRoutes, AFieldCommandGoesToTheDeskAndItsReplyWaitsForTheResult) {
  // The device and the field are written in small letters here, and the desk is still asked for B
  // and DCF.
  const response held = send("POST", "/api/v1/devices/b/fields/dcf", R"({"value": "11900.000"})");
  EXPECT_EQ(desk.asked, std::vector<std::string>{"set B DCF 11900.000 by noc"}) << "names of any case";
  // A reply with "later" set is not finished: its ready part stays empty until the waits fill it
  // in. A reply given at once has a null "later".
  ASSERT_TRUE(held.later);
  EXPECT_FALSE(held.later->ready);
  EXPECT_EQ(waits.held(), 1u);
  EXPECT_FALSE(waits.take_results(desk.desk().take_result)) << "no result yet";

  // Results are kept by ticket, and 7 is the one the desk gives the command above. Putting the
  // result here plays the device's answer coming in.
  desk.results[7] = {commands::outcome::confirmed, "11900.000", ""};
  // True means that a held reply has become ready, so there is something new to send to a client.
  // The result is then gone from the desk and the wait is dropped.
  EXPECT_TRUE(waits.take_results(desk.desk().take_result));
  ASSERT_TRUE(held.later->ready);
  EXPECT_EQ(held.later->ready->status, 200);
  const nlohmann::json body = body_of(*held.later->ready);
  EXPECT_EQ(body["value"], "11900.000");
  EXPECT_EQ(body["words"], "unit B confirmed DCF 11900.000") << "the device's name from the view";
  EXPECT_TRUE(desk.results.empty());
  EXPECT_EQ(waits.held(), 0u);
}

TEST_F(CommandRoutes, EveryCommandRouteRefusesWhoMayNotAndAuditsTheAttempt) {
  struct route_case {
    const char* method;
    const char* path;
    const char* body;
    const char* action;
    const char* device;
    const char* field;
  };
  // The expected audit names what was called and not what it would turn into: the path route is
  // recorded as device "switch" and field "uplink", although an accepted one sets ULS. A fault's
  // number stands in the field column, and routes without a subject leave both columns empty.
  const route_case routes[] = {
      {"POST", "/api/v1/devices/B/fields/DCF", R"({"value": "11900.000"})", "set_field", "B", "DCF"},
      {"POST", "/api/v1/paths/uplink", R"({"unit": "B"})", "switch_path", "switch", "uplink"},
      {"POST", "/api/v1/faults/clear-latches", "", "clear_latches", "", ""},
      {"DELETE", "/api/v1/faults/2", "", "remove_fault", "", "2"},
      {"DELETE", "/api/v1/faults", "", "remove_all_faults", "", ""},
  };
  struct who_case {
    const char* name;
    std::string token;
    bool read_only;
    int status;
    const char* who;
    const char* outcome;
  };
  // A missing and a wrong token are audited alike, with a fixed text in place of a name, since
  // nobody could be identified. The viewer and the operator on a read-only program are known, so
  // the entry names them.
  const who_case senders[] = {
      {"no token", "", false, 401, "(no valid token)", "refused: no valid token"},
      {"a wrong token", std::string(64, 'x'), false, 401, "(no valid token)", "refused: no valid token"},
      {"a viewer's token", viewer_token, false, 403, "wall", "refused: a viewer's token"},
      {"read-only", operator_token, true, 403, "noc", "refused: read-only"},
  };
  for (const who_case& w : senders) {
    for (const route_case& c : routes) {
      SCOPED_TRACE(std::string(w.name) + ": " + c.method + " " + c.path);
      access.read_only = w.read_only;
      // Cleared before each request, so that the single entry expected below can only come from
      // this one.
      desk.refusals.clear();
      const response got = send(c.method, c.path, c.body, w.token);
      EXPECT_EQ(got.status, w.status);
      // Only a 401 carries the header that tells the client which scheme to use. A 403 has none,
      // since that sender's token was already recognised.
      EXPECT_EQ(got.headers.size(), w.status == 401 ? 1u : 0u);
      if (w.status == 401) {
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(got.headers[0], (name_value{"WWW-Authenticate", "Bearer realm=\"tarvok\""}));
      }
      // The message is built only when the expectation fails, and then the list has a first
      // element to show.
      EXPECT_TRUE(desk.asked.empty()) << desk.asked.front();
      ASSERT_EQ(desk.refusals.size(), 1u);
      const audit::audit_entry& e = desk.refusals[0];
      EXPECT_EQ(e.face, "http");
      EXPECT_EQ(e.who, w.who);
      EXPECT_EQ(e.action, c.action);
      EXPECT_EQ(e.device, c.device);
      EXPECT_EQ(e.field, c.field);
      EXPECT_EQ(e.outcome, w.outcome);
      // What would have been sent stays unset, so the entry does not claim that anything went down
      // the line.
      EXPECT_FALSE(e.sent.has_value());
      if (!w.token.empty()) {
        EXPECT_EQ(got.body.find(w.token), std::string::npos) << "the token is never echoed";
      }
    }
  }
}

TEST_F(CommandRoutes, WhatEachRouteAsksOfTheDesk) {
  struct row {
    const char* method;
    const char* path;
    const char* body;
    const char* asked;  // nullptr: nothing
    int status;         // of the reply given at once; 0: it waits
  };
  // The status tells where a request stopped: 404 for a path or route that does not exist, 405 for
  // a wrong method, 400 for a body or a fault number that does not read. In all of these the desk
  // must not have been asked. "confirm" arrives as the word "confirmed" in what the desk records,
  // so a row without it also proves that nothing was confirmed by itself.
  const row rows[] = {
      {"POST", "/api/v1/devices/A/fields/UCF", R"({"value": "14100", "confirm": true})", "set A UCF 14100 confirmed by noc", 0},
      {"POST", "/api/v1/devices/switch/fields/ULM", R"({"value": "MAN"})", "set switch ULM MAN by noc", 0},
      {"POST", "/api/v1/paths/uplink", R"({"unit": "B"})", "set switch ULS B by noc", 0},
      {"POST", "/api/v1/paths/downlink", R"({"mode": "AUTO", "confirm": true})", "set switch DLM AUTO confirmed by noc", 0},
      {"POST", "/api/v1/paths/sideways", R"({"unit": "B"})", nullptr, 404},
      {"POST", "/api/v1/paths/uplink", R"({"unit": "B", "mode": "MAN"})", nullptr, 400},
      {"POST", "/api/v1/devices/A/fields/UCF", R"({"value": 14100})", nullptr, 400},
      {"POST", "/api/v1/devices/A/fields/UCF", "", nullptr, 400},
      {"POST", "/api/v1/faults/clear-latches", "", "clear latches by noc", 200},
      {"POST", "/api/v1/faults/clear-latches", "{}", "clear latches by noc", 200},
      {"POST", "/api/v1/faults/clear-latches", R"({"all": true})", nullptr, 400},
      {"DELETE", "/api/v1/faults/1", "", "remove 1 by noc", 200},
      {"DELETE", "/api/v1/faults/x1", "", nullptr, 400},
      {"DELETE", "/api/v1/faults/-1", "", nullptr, 400},
      {"DELETE", "/api/v1/faults", "", "remove all by noc", 200},
      {"GET", "/api/v1/faults/clear-latches", "", nullptr, 405},
      {"POST", "/api/v1/devices/A/fields", R"({"value": "1"})", nullptr, 404},
      {"POST", "/api/v1/devices/A/fields/UCF/more", R"({"value": "1"})", nullptr, 404},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.method) + " " + r.path + " " + r.body);
    desk.asked.clear();
    const response got = send(r.method, r.path, r.body);
    EXPECT_EQ(desk.asked, r.asked ? std::vector<std::string>{r.asked} : std::vector<std::string>{});
    // Status 0 in the table stands for a reply that is held, so exactly those rows must have
    // "later" set.
    EXPECT_EQ(got.later != nullptr, r.status == 0);
    if (r.status != 0) {
      EXPECT_EQ(got.status, r.status) << got.body;
    }
  }
  // The refusals recorded by the desk are about who sent a request. A malformed body from a valid
  // operator leaves no entry there.
  EXPECT_TRUE(desk.refusals.empty()) << "nothing refused for who sent it";
}

TEST_F(CommandRoutes, ARefusalOfTheCommandLayerIsAnsweredAtOnce) {
  // The desk now answers with a refusal and ticket 0. As nothing was sent there is no result to
  // come, so the reply must be complete at once and nothing may be left in the waits.
  desk.submission = {{request_verdict::needs_confirmation,
                      "Unit A carries the uplink: a new UCF turns its carrier off.", {}, "14100.000"},
                     0};
  const response got = send("POST", "/api/v1/devices/A/fields/UCF", R"({"value": "14100.000"})");
  EXPECT_FALSE(got.later);
  EXPECT_EQ(got.status, 409);
  const nlohmann::json body = body_of(got);
  EXPECT_EQ(body["confirm_required"], true);
  EXPECT_EQ(body["words"], "Unit A carries the uplink: a new UCF turns its carrier off.");
  EXPECT_EQ(waits.held(), 0u);

  // Removing faults goes through the desk's action and not its submission, so it is set on its
  // own.
  desk.action = {request_verdict::conflict, "the fault log is open at the terminal"};
  EXPECT_EQ(send("DELETE", "/api/v1/faults", "").status, 409);
}

TEST_F(CommandRoutes, AResultIsTakenAlsoWhenNobodyWaitsForItAnyMore) {
  const response gone = send("POST", "/api/v1/devices/B/fields/DCF", R"({"value": "11900.000"})");
  // Two commands are under way from here: ticket 7, whose client has left, and ticket 8, whose
  // client still waits.
  gone.later->client_gone = true;
  desk.submission.ticket = 8;
  const response late = send("POST", "/api/v1/devices/B/fields/DCF", R"({"value": "11900.000"})");

  // One second short of the limit nothing is overdue, and at the limit itself it is: the boundary
  // counts as late.
  clock.advance_by(command_patience - std::chrono::seconds(1));
  EXPECT_FALSE(waits.give_up_overdue());
  clock.advance_by(std::chrono::seconds(1));
  EXPECT_TRUE(waits.give_up_overdue());
  ASSERT_TRUE(late.later->ready);
  EXPECT_EQ(late.later->ready->status, 504);
  EXPECT_FALSE(gone.later->ready) << "nobody to give it to";
  // No deadline is left, yet both commands are still remembered, because their results have to be
  // collected from the desk when they come.
  EXPECT_EQ(waits.next_deadline(), std::nullopt);

  desk.results[7] = {commands::outcome::confirmed, "11900.000", ""};
  desk.results[8] = {commands::outcome::no_answer, "", ""};
  // The return value speaks of clients and not of results: both are taken, but one client has gone
  // and the other already has its 504, so nothing new can be sent.
  EXPECT_FALSE(waits.take_results(desk.desk().take_result)) << "no client gets anything new";
  EXPECT_TRUE(desk.results.empty()) << "both results were taken";
  EXPECT_EQ(waits.held(), 0u);
  EXPECT_EQ(late.later->ready->status, 504) << "the reply given stands";
}

TEST_F(CommandRoutes, TheAuditNewestFirst) {
  for (std::uint64_t line = 1; line <= 3; ++line) {
    audit::audit_entry e;
    e.line = line;
    e.face = "http";
    e.who = "noc";
    e.action = "set_field";
    // The value sent repeats the line number, so the order of the entries can be checked by
    // either.
    e.sent = std::to_string(line);
    e.outcome = "sent";
    installation.audit.push_back(e);
  }
  // No token is sent: the rules of this fixture leave reading open, and the audit is read like any
  // other page.
  const nlohmann::json all = body_of(send("GET", "/api/v1/audit", "", ""));
  EXPECT_EQ(all["kept"], 3);
  ASSERT_EQ(all["entries"].size(), 3u);
  EXPECT_EQ(all["entries"][0]["line"], 3);
  EXPECT_EQ(all["entries"][0]["sent"], "3");
  EXPECT_FALSE(all["entries"][0].contains("before")) << "what is not known is left out, as in the file";
  EXPECT_FALSE(all["entries"][0].contains("hash"));

  face_sources s = installation.sources();
  // This calls the router itself because send() has no way to pass a query.
  const auto with_limit = [&](const char* limit) {
    return route_request(face_routes(), {"GET", "/api/v1/audit", {{"limit", limit}}, {}, "", {}}, s);
  };
  const response two = with_limit("2");
  ASSERT_EQ(body_of(two)["entries"].size(), 2u);
  EXPECT_EQ(body_of(two)["entries"][1]["line"], 2);
  // A limit out of range is refused and not quietly brought into it, and so is one that is no
  // number.
  for (const char* wrong : {"0", "1001", "many", "-1"}) EXPECT_EQ(with_limit(wrong).status, 400) << wrong;
}

}  // namespace
}  // namespace tarvok::web
