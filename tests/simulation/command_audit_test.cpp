// Commands from the terminal: a value that takes traffic down is asked about
// once more, and every action goes into tarvok.audit before it is taken,
// with who took it, what was there before, what was sent, the answer and the
// value the next poll read; a switch-over the switch unit makes by itself is
// in the trail too.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "audit/audit_trail.h"
#include "operator_keys.h"
#include "simulated_monitor.h"

namespace tarvok::testing {
namespace {

using namespace keys;
using json = nlohmann::json;
namespace scan = platform::scan;

// Each test drives a simulated monitor with key presses and then looks at three places: the frames
// on the wire, row 25 of the screen, and the JSON lines of tarvok.audit. start() has to come
// first, because the other helpers dereference the monitor it creates. keys() and type() run the
// clock after the input, so the program has acted before anything is checked. Tests note the time
// or the last event sequence before acting and check only what follows, which leaves out the
// start-up traffic.
class CommandAudit : public ::testing::Test {
 protected:
  // The run is just over one 12 s polling cycle, so the fields hold read values before a test
  // acts. A second call replaces the monitor with a fresh one.
  void start(monitor_options options = {}) {
    t = std::make_unique<simulated_monitor>(options);
    ASSERT_FALSE(t->start().has_value()) << t->errors();
    t->run_for(12.5);
  }
  // The clock is run once, after the last key; a test that needs time between two keys calls this
  // twice.
  void keys(std::initializer_list<platform::dos_key> pressed, double then = 0.3) {
    for (const platform::dos_key& k : pressed) t->press(k);
    t->run_for(then);
  }
  void type(const std::string& text) {
    t->type(text);
    t->run_for(0.3);
  }
  // The file is read anew on each call, so an earlier result does not grow. A line that is not
  // whole JSON makes parse throw, which fails the test.
  std::vector<json> audit() const {
    std::vector<json> lines;
    std::istringstream in(t->read_file("tarvok.audit"));
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
  }
  std::vector<std::string> frames_after(platform::Time since) const {
    std::vector<std::string> result;
    for (const wire_frame& f : t->frames_since(since)) result.push_back(f.text);
    return result;
  }
  // The whole frame must match, address and final CR included: "<12/UCF_14100.000\r" does not
  // count for unit A at address 11.
  bool sent_after(platform::Time since, const std::string& frame) const {
    const auto f = frames_after(since);
    return std::find(f.begin(), f.end(), frame) != f.end();
  }
  std::string row_25() const { return t->text_at(25, 2, 78); }

  std::unique_ptr<simulated_monitor> t;
};

TEST_F(CommandAudit, ANewUcfOnTheUnitCarryingTheUplinkIsSentOnTheSecondEnter) {
  start();
  keys({tab});  // unit A's UCF; unit A carries the uplink
  type("14100.000");
  // Taken once, before the first Enter, so the same window is empty of the command after one Enter
  // and holds it after two.
  const platform::Time first = t->now();
  keys({enter});
  EXPECT_FALSE(sent_after(first, "<11/UCF_14100.000\r")) << "nothing goes out on the first Enter";
  EXPECT_NE(row_25().find("Unit A carries the uplink: a new UCF turns its carrier off."), std::string::npos) << row_25();
  t->run_for(3.2);  // the line's next part
  EXPECT_NE(row_25().find("Enter again to program, Esc to keep"), std::string::npos) << row_25();
  EXPECT_EQ(t->text_at(7, 34, 9), "14100.000") << "the typed value stands while it is asked about";
  EXPECT_TRUE(t->program().edit.edit_active) << "polling stays paused";
  keys({enter}, 1);
  EXPECT_TRUE(sent_after(first, "<11/UCF_14100.000\r"));
  EXPECT_EQ(row_25().find("Unit A carries"), std::string::npos) << "the question goes with its answer";
}

TEST_F(CommandAudit, ACarrierACommandSwitchedOffIsSaidUntilItIsOnAgain) {
  start();
  const std::uint64_t before = t->program().events.last_sequence();
  keys({tab});
  type("14100.000");
  // The first Enter raises the question and the second answers it.
  keys({enter, enter}, 1);
  EXPECT_EQ(t->text_at(8, 34, 3), "OFF");
  const std::string off = "Unit A's carrier is off since operator's new UCF: RF ON brings it back";
  // Longer than a 12 s cycle, so the message has to outlast a full round of polling.
  t->run_for(13);
  EXPECT_EQ(row_25().substr(0, off.size()), off) << "it stands after the command";
  keys({down, space});  // RF: OFF to WRM
  keys({enter}, 13);
  EXPECT_EQ(row_25().find("carrier is off"), std::string::npos) << row_25();
  std::vector<std::string> notices;
  // value_or returns the vector by value, so the loop keeps it alive; with no events to give, the
  // list stays empty and the comparison below fails.
  for (const view::event& e : t->program().events.since(before).value_or(std::vector<view::event>{})) {
    if (e.kind == view::event_kind::notice) notices.push_back(e.text);
  }
  // Exact equality also shows that neither notice is repeated in the cycles run meanwhile.
  EXPECT_EQ(notices, (std::vector<std::string>{off, "unit A's carrier is on again"}));
}

TEST_F(CommandAudit, EscAfterTheQuestionKeepsTheOldValueAndSendsNothing) {
  start();
  keys({tab});
  type("14100.000");
  const platform::Time first = t->now();
  keys({enter});
  keys({esc});
  t->run_for(13);
  // Polling goes on in this window, so frames are expected; only one carrying UCF_, to whichever
  // address, would be the command.
  for (const std::string& f : frames_after(first)) EXPECT_EQ(f.find("UCF_"), std::string::npos) << f;
  EXPECT_EQ(t->text_at(7, 34, 9), "14250.000");
  EXPECT_EQ(row_25().find("carries"), std::string::npos);
}

TEST_F(CommandAudit, WhatTakesNoTrafficDownGoesOutOnTheFirstEnter) {
  struct case_row {
    const char* name;
    // The list only refers to its keys. They live as long as cases because the rows are
    // brace-initialized in place; a row copied out of it must not outlive it.
    std::initializer_list<platform::dos_key> to_field;
    const char* typed;
    const char* frame;
  };
  const case_row cases[] = {
      {"unit B's UCF: unit B carries no path", {tab, tab}, "14100.000", "<12/UCF_14100.000\r"},
      {"unit A's UCA", {tab, down, down}, "12.0", "<11/UCA_12.0\r"},
  };
  for (const case_row& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh monitor for each row puts the selection back where to_field counts from.
    start();
    keys(c.to_field);
    type(c.typed);
    const platform::Time entered = t->now();
    keys({enter}, 1);
    EXPECT_TRUE(sent_after(entered, c.frame));
  }
}

TEST_F(CommandAudit, AFieldCommandHasItsLineBeforeTheWireAndItsOutcomeWithTheNextRead) {
  start();
  keys({tab, tab});  // unit B's UCF
  type("14100.000");
  keys({enter}, 1);
  ASSERT_GE(audit().size(), 1u);
  const json sent = audit().front();
  EXPECT_EQ(sent["face"], "terminal");
  EXPECT_EQ(sent["who"], "operator");
  EXPECT_EQ(sent["action"], "set_field");
  EXPECT_EQ(sent["device"], "B");
  EXPECT_EQ(sent["field"], "UCF");
  EXPECT_EQ(sent["before"], "14250.000");
  EXPECT_EQ(sent["sent"], "14100.000");
  EXPECT_EQ(sent["outcome"], "sent");
  t->run_for(13);  // unit B's operating status is read again
  const std::vector<json> lines = audit();
  ASSERT_EQ(lines.size(), 2u);
  // The command value joins the two lines: the outcome is a second line, and the first stays as it
  // was written.
  EXPECT_EQ(lines[1]["command"], sent["command"]);
  EXPECT_EQ(lines[1]["answer"], "14100.000");
  EXPECT_EQ(lines[1]["after"], "14100.000");
  EXPECT_EQ(lines[1]["outcome"], "confirmed");
  EXPECT_TRUE(audit::verify_audit_file(t->folder() / "tarvok.audit").intact);
}

TEST_F(CommandAudit, EveryKindOfActionIsInTheTrail) {
  start();
  keys({{true, scan::f(6)}}, 1);                            // the latches
  keys({{true, scan::f(4)}}, 3);                            // terminal mode
  type("<10/ET_\r");
  keys({{true, scan::alt_b}});
  keys({down, enter}, 2);                                   // a new rate chosen
  keys({{true, scan::f(1)}}, 1);
  std::vector<std::string> actions;
  for (const json& line : audit()) {
    // dump() keeps the JSON quotes, so a sent text shows as "\"<10/ET_<CR>\"", with the CR spelled
    // out; an action without a sent member shows as "-".
    actions.push_back(line["action"].get<std::string>() + " " + (line.contains("sent") ? line["sent"].dump() : "-"));
  }
  EXPECT_EQ(actions, (std::vector<std::string>{"clear_latches -", "terminal_line \"<10/ET_<CR>\"",
                                                "baud_rate \"<10/BR_4800<CR>\""}));
}

TEST_F(CommandAudit, ASwitchOverOfTheSwitchUnitsOwnIsInTheTrailAndTheEventStream) {
  start();
  const std::uint64_t before = t->program().events.last_sequence();
  t->control("fault A UL on");  // the switch unit in AUTO moves the uplink to B
  t->run_for(13);
  const std::vector<json> lines = audit();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["action"], "switch_over");
  EXPECT_EQ(lines[0]["face"], "switch unit");
  EXPECT_EQ(lines[0]["who"], "AUTO");
  EXPECT_EQ(lines[0]["field"], "uplink");
  EXPECT_EQ(lines[0]["before"], "A");
  EXPECT_EQ(lines[0]["after"], "B");
  bool told = false;
  for (const view::event& e : t->program().events.since(before).value_or(std::vector<view::event>{})) {
    // Other events may come before or after it, so one match anywhere is enough.
    told |= e.kind == view::event_kind::command && e.text.find("switch_over") != std::string::npos;
  }
  EXPECT_TRUE(told);
}

TEST_F(CommandAudit, WhatTheTrailCannotRecordIsNotSent) {
  start();
  // A directory under the trail's name cannot be opened as a file for writing. It has to be made
  // before the trail is opened on that path below.
  std::filesystem::create_directory(t->folder() / "tarvok.audit");  // the trail cannot be written
  t->program().audit = audit::open_audit_trail(t->folder() / "tarvok.audit");
  keys({tab, tab});
  type("14100.000");
  const platform::Time entered = t->now();
  keys({enter}, 1);
  for (const std::string& f : frames_after(entered)) EXPECT_EQ(f.find("UCF_"), std::string::npos) << f;
  EXPECT_NE(row_25().find("Nothing sent: tarvok.audit"), std::string::npos) << row_25();
  EXPECT_EQ(t->text_at(7, 60, 9), "14250.000");
  // An edit left active would keep polling paused, so the refusal has to end it as well as restore
  // the old value.
  EXPECT_FALSE(t->program().edit.edit_active);
}

}  // namespace
}  // namespace tarvok::testing
