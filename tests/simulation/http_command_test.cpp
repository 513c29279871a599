// Commands over HTTP on the whole program: the face's routes on the
// session's own desk, as the shell hands it to the HTTP face, on the virtual
// clock. What the terminal shows, what goes on the wire and what the trail
// keeps follow each request.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "audit/audit_trail.h"
#include "platform/files/line_appending.h"
#include "shell/web_serving.h"
#include "simulated_monitor.h"
#include "web/face_routes.h"

namespace tarvok::testing {
namespace {

using json = nlohmann::json;

// The access rules below get only the SHA-256 of each token; the tokens themselves go into the
// requests.
const std::string operator_token(64, 'c');
const std::string viewer_token(64, 'v');

// Requests are routed by direct calls, with no socket. A command's result comes back through the
// view watcher into waits, and for that the simulated program must run on. The sources point at
// waits, and as members are destroyed in reverse order, they go before it.
class HttpCommands : public ::testing::Test {
 protected:
  // May be called again within a test: the program, the waits and the sources are then all made
  // anew, so that none of them refers to the program before.
  void start(monitor_options options = {}) {
    t = std::make_unique<simulated_monitor>(options);
    ASSERT_FALSE(t->start().has_value()) << t->errors();
    // The waits run on the program's virtual clock, so their time passes only while run_for is at
    // work.
    waits = std::make_unique<web::command_waits>(t->program().platform.clock);
    web::access_rules access{{{"noc", setup::access_role::operator_role, platform::sha256_hex(operator_token)},
                              {"wall", setup::access_role::viewer, platform::sha256_hex(viewer_token)}},
                             false,
                             false};
    sources = std::make_unique<web::face_sources>(shell::web_sources(t->program(), "sim", std::move(access)));
    // Set before the first request, since a command that has to wait for the device is held there.
    sources->waits = waits.get();
    // As the face is told: every change of the view may bring a result.
    t->program().platform.view_watchers.push_back([this] { waits->take_results(sources->desk.take_result); });
    t->run_for(12.5);
  }
  web::response send(const char* method, const char* path, const std::string& body,
                     const std::string& token = operator_token) {
    web::request r{method, path, {}, {{"Host", "localhost"}}, body, {}};
    // An empty token sends no Authorization header at all, which is how a client without a token
    // appears.
    if (!token.empty()) r.headers.emplace_back("Authorization", "Bearer " + token);
    return web::route_request(web::face_routes(), r, *sources);
  }
  // The reply as the client gets it: at once, or once the device has answered (at most `seconds`).
  std::pair<int, json> reply(const char* method, const char* path, const std::string& body,
                             const std::string& token = operator_token, double seconds = 5) {
    web::response r = send(method, path, body, token);
    // Steps of 0.01 s, at most 500 for the default 5 seconds. Stopping at the first step with an
    // answer keeps the virtual time close to the moment it came, which the check on the time taken
    // needs.
    for (int i = 0; r.later && !r.later->ready && i < seconds * 100; ++i) t->run_for(0.01);
    const web::response& given = r.later ? *r.later->ready : r;
    return {given.status, json::parse(given.body)};
  }
  // The trail holds one JSON object per line. A line that does not parse throws, and the test
  // fails.
  std::vector<json> audit() const {
    std::vector<json> lines;
    std::istringstream in(t->read_file("tarvok.audit"));
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
  }
  // Finds part anywhere in a frame, so "DCF_" matches a DCF command to either unit with whatever
  // value.
  bool sent_since(platform::Time since, const std::string& part) const {
    for (const wire_frame& f : t->frames_since(since)) {
      if (f.text.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::unique_ptr<simulated_monitor> t;
  std::unique_ptr<web::command_waits> waits;
  std::unique_ptr<web::face_sources> sources;
};

TEST_F(HttpCommands, AnOperatorProgramsUnitBsDcfAndTheTerminalShowsIt) {
  start();
  // Taken before the request, so that only later frames count and the time taken can be measured.
  const platform::Time asked = t->now();
  const auto [status, body] = reply("POST", "/api/v1/devices/B/fields/DCF", R"({"value": "11900.000"})");
  EXPECT_EQ(status, 200) << body;
  EXPECT_EQ(body["outcome"], "confirmed");
  EXPECT_EQ(body["value"], "11900.000");
  EXPECT_LT(seconds_between(asked, t->now()), 1.5) << "between two polls, not after a cycle";
  EXPECT_TRUE(sent_since(asked, "<12/DCF_11900.000"));
  EXPECT_EQ(t->text_at(10, 60, 9), "11900.000");
  // No request is still waiting once the reply has been given.
  EXPECT_EQ(waits->held(), 0u);
  EXPECT_TRUE(t->program().commands.finished.empty()) << "the face took its result";
  t->run_for(13);
  const std::vector<json> lines = audit();
  ASSERT_EQ(lines.size(), 2u);
  // The second line is the one looked at, as it carries the value after the change. The audit
  // route counts lines from 1 and puts this one first.
  EXPECT_EQ(lines[1]["who"], "noc");
  EXPECT_EQ(lines[1]["face"], "http");
  EXPECT_EQ(lines[1]["after"], "11900.000");
  const json trail = json::parse(send("GET", "/api/v1/audit", "", "").body);
  EXPECT_EQ(trail["entries"][0]["line"], 2) << "the audit route reads the session's trail, newest first";
  EXPECT_EQ(trail["entries"][0]["outcome"], lines[1]["outcome"]);
}

TEST_F(HttpCommands, WhoMayNotSendsNothingAndTheAttemptIsInTheTrail) {
  start();
  // Remembered so that the count at the end leaves out events from the start of the program.
  const std::uint64_t events_before = t->program().events.last_sequence();
  const platform::Time asked = t->now();
  // A known token without the right gets 403, a request without a token 401. Both attempts must
  // reach the trail.
  EXPECT_EQ(reply("POST", "/api/v1/devices/B/fields/DCF", R"({"value": "11900.000"})", viewer_token).first, 403);
  EXPECT_EQ(reply("POST", "/api/v1/devices/B/fields/DCF", R"({"value": "11900.000"})", "").first, 401);
  // Long enough for a command let through by mistake to have gone out.
  t->run_for(13);
  EXPECT_FALSE(sent_since(asked, "DCF_")) << "nothing on the wire";
  const std::vector<json> lines = audit();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["who"], "wall");
  EXPECT_EQ(lines[1]["who"], "(no valid token)");
  EXPECT_EQ(lines[1]["outcome"], "refused: no valid token");
  // The trail names who asked but must not hold the token used.
  EXPECT_EQ(t->read_file("tarvok.audit").find(viewer_token), std::string::npos);
  EXPECT_TRUE(audit::verify_audit_file(t->folder() / "tarvok.audit").intact);
  int told = 0;
  // If the events can no longer be given, an empty list takes their place, and the count of 0
  // fails the test.
  for (const view::event& e : t->program().events.since(events_before).value_or(std::vector<view::event>{})) {
    // The comparison adds 1 for a command event and 0 for others.
    told += e.kind == view::event_kind::command;
  }
  EXPECT_EQ(told, 2) << "in the event stream too";
}

TEST_F(HttpCommands, WhatTakesTrafficDownIsAskedAgainAndGoesWithConfirm) {
  start();
  const platform::Time asked = t->now();
  // The first request lacks "confirm" and gets 409 with the words to put before the operator.
  // Nothing may be sent until the same request comes again with confirm set to true.
  const auto [refused, words] = reply("POST", "/api/v1/paths/uplink", R"({"unit": "B"})");
  EXPECT_EQ(refused, 409);
  EXPECT_EQ(words["confirm_required"], true);
  EXPECT_EQ(words["words"], "Unit A carries the uplink and has no fault: the uplink moves to unit B.");
  t->run_for(1);
  EXPECT_FALSE(sent_since(asked, "ULS_"));
  const auto [status, body] = reply("POST", "/api/v1/paths/uplink", R"({"unit": "B", "confirm": true})");
  // The line is checked as well as the reply, and then the state, where the uplink is the first
  // path.
  EXPECT_EQ(status, 200) << body;
  EXPECT_EQ(body["value"], "B");
  EXPECT_TRUE(sent_since(asked, "<10/ULS_B"));
  const json state = json::parse(send("GET", "/api/v1/state", "", "").body);
  EXPECT_EQ(state["paths"][0]["unit"], "B");
}

TEST_F(HttpCommands, NotNowWhileTheTerminalHoldsTheLineAndNotAtAllWhenReadOnly) {
  start();
  // The run after the key lets terminal mode take the line before the request comes.
  t->press_function_key(4);  // terminal mode
  t->run_for(3);
  const auto [status, body] = reply("POST", "/api/v1/devices/B/fields/DCF", R"({"value": "11900.000"})");
  EXPECT_EQ(status, 409);
  EXPECT_EQ(body["words"], "terminal mode has the line");

  monitor_options read_only;
  read_only.read_only = true;
  // The second start replaces the whole program, so terminal mode is gone and the refusals below
  // come from read-only alone. The operator's token does not help, while reading the state still
  // works.
  start(read_only);
  EXPECT_EQ(reply("POST", "/api/v1/devices/B/fields/DCF", R"({"value": "11900.000"})").first, 403);
  EXPECT_EQ(reply("POST", "/api/v1/faults/clear-latches", "").first, 403) << "no face acts on a read-only program";
  EXPECT_EQ(reply("GET", "/api/v1/state", "", "").first, 200);
}

TEST_F(HttpCommands, NothingGoesWhileThePortIsLostOrTheTrailCannotBeWritten) {
  monitor_options reopening;
  reopening.reopening_port = true;
  start(reopening);
  t->fail_line(true);
  t->run_for(4);
  // Without a port known to be lost, the 503 below would prove nothing.
  ASSERT_TRUE(t->program().link.port_lost);
  const auto [lost, why] = reply("POST", "/api/v1/devices/B/fields/DCF", R"({"value": "11900.000"})");
  EXPECT_EQ(lost, 503);
  EXPECT_EQ(why["why"], "unavailable");
  // The line is given time to come back, so that the next refusals are due to the trail and not to
  // the port.
  t->fail_line(false);
  t->run_for(4);

  // A folder under the trail's name cannot be opened for writing. The trail is then opened anew on
  // it, since the program already had one from its start.
  std::filesystem::create_directory(t->folder() / "tarvok.audit");
  t->program().audit = audit::open_audit_trail(t->folder() / "tarvok.audit");
  const platform::Time asked = t->now();
  EXPECT_EQ(reply("POST", "/api/v1/devices/B/fields/DCF", R"({"value": "11900.000"})").first, 503);
  // Deleting the history is held to the same rule as a command to a device: no trail, no action.
  EXPECT_EQ(reply("DELETE", "/api/v1/faults", "").first, 503);
  t->run_for(1);
  EXPECT_FALSE(sent_since(asked, "DCF_"));
}

TEST_F(HttpCommands, TheFaultLatchesAndTheHistoryFromAfar) {
  start();
  // The fault comes and goes, each with time to be seen. That leaves "OK*", a good state with its
  // latch still set, and one record in the history.
  t->control("fault A HPA on");
  t->run_for(13);
  t->control("fault A HPA off");
  t->run_for(13);
  EXPECT_EQ(t->text_at(12, 49, 3), "OK*");
  const json faults = json::parse(send("GET", "/api/v1/faults", "", "").body);
  ASSERT_EQ(faults["faults"].size(), 1u);
  EXPECT_EQ(faults["faults"][0]["number"], 1);

  EXPECT_EQ(reply("POST", "/api/v1/faults/clear-latches", "").first, 200);
  t->run_for(2);
  // Three characters are compared, so the blank shows that the star is gone. The record stays in
  // the history and is deleted separately below.
  EXPECT_EQ(t->text_at(12, 49, 3), "OK ");
  // There is only record 1, so number 2 is not found and nothing is removed, as the next request
  // shows by still finding record 1.
  EXPECT_EQ(reply("DELETE", "/api/v1/faults/2", "").first, 404);
  const auto [status, body] = reply("DELETE", "/api/v1/faults/1", "");
  EXPECT_EQ(status, 200);
  EXPECT_NE(body["words"].get<std::string>().find("removed: "), std::string::npos) << body;
  EXPECT_NE(body["words"].get<std::string>().find("HPA"), std::string::npos) << body;
  EXPECT_TRUE(t->program().history.faults.empty());
}

}  // namespace
}  // namespace tarvok::testing
