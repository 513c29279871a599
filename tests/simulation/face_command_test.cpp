// Commands from a face beside the terminal (what the HTTP API submits): each
// is slotted between polls without moving the poll cycle, is refused with its
// reason when it cannot go, asks again before it takes traffic down, and is
// in the audit trail under the face and the name it came with.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "operator_keys.h"
#include "shell/face_commands.h"
#include "simulated_monitor.h"

namespace tarvok::testing {
namespace {

using commands::request_verdict;
namespace scan = platform::scan;

// Runs a simulated monitor past its first poll cycle, submits operator requests through the shell
// functions under one fixed sender, and checks the verdict, then the screen, the wire or the audit
// file. Submitting gives back a verdict and a ticket at once; the outcome comes later, so a test
// has to let simulated time run with result_of before it can look at it. The monitor exists only
// once start has run, so each test calls that first.
const commands::sender noc{commands::face::http, "noc-script"};

class FaceCommands : public ::testing::Test {
 protected:
  void start(monitor_options options = {}) {
    t = std::make_unique<simulated_monitor>(options);
    ASSERT_FALSE(t->start().has_value()) << t->errors();
    // Just over one 12 s cycle, so the devices have been polled once before a test submits
    // anything.
    t->run_for(12.5);
  }
  shell::submitted submit(std::string_view slot, std::string_view field, std::string_view value, bool confirm = false) {
    return shell::submit_field_command(t->program(), slot, field, value, confirm, noc);
  }
  // Runs until the command has its result, at most `seconds`.
  std::optional<commands::result> result_of(std::uint64_t ticket, double seconds = 5) {
    // Steps of 10 ms, so 5 s is 500 tries. The result is asked for before time moves, so one that
    // is ready costs no simulated time.
    for (int i = 0; i < seconds * 100; ++i) {
      if (auto r = shell::take_command_result(t->program(), ticket)) return r;
      t->run_for(0.01);
    }
    return std::nullopt;
  }
  std::vector<wire_frame> frames_after(platform::Time since) const { return t->frames_since(since); }

  std::unique_ptr<simulated_monitor> t;
};

TEST_F(FaceCommands, ACommandGoesBetweenPollsAndTheCycleKeepsItsTime) {
  start();
  const platform::Time cycle = t->main_loop_start() + std::chrono::seconds(12);  // the second cycle's start
  // Half a second into the turn that starts at 4 s, so the command for unit B arrives in the
  // middle of another device's turn.
  t->run_until(cycle + std::chrono::milliseconds(4500));  // unit A's turn is under way
  const shell::submitted s = submit("B", "DCF", "11900.000");
  ASSERT_EQ(s.check.verdict, request_verdict::accepted) << s.check.words;
  const std::optional<commands::result> r = result_of(s.ticket);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->how, commands::outcome::confirmed);
  EXPECT_EQ(r->value, "11900.000");
  // The turns of the cycle after still start 0, 4 and 8 s in, as in every cycle.
  t->run_until(cycle + std::chrono::milliseconds(24500));
  std::vector<double> turn_starts;
  std::string last;
  // The window runs to 12.5 s after this cycle's start, so the next cycle's first turn may add a
  // fourth entry; the size check below therefore asks for at least three.
  for (const wire_frame& f : frames_after(cycle + std::chrono::seconds(12))) {
    // The text before the slash is the address: "<11/PACOS_" gives "<11". Frames in a row to one
    // address count as a single turn, timed by the first.
    const std::string to = f.text.substr(0, f.text.find('/'));
    if (to != last) turn_starts.push_back(seconds_between(cycle + std::chrono::seconds(12), f.start));
    last = to;
  }
  ASSERT_GE(turn_starts.size(), 3u);
  EXPECT_NEAR(turn_starts[0], 0, 0.1);
  EXPECT_NEAR(turn_starts[1], 4, 0.1);
  EXPECT_NEAR(turn_starts[2], 8, 0.1);
  EXPECT_EQ(t->text_at(10, 60, 9), "11900.000") << "the terminal shows what the command set";
}

TEST_F(FaceCommands, EachRefusalWithItsKindAndNothingOnTheWire) {
  struct refusal_case {
    const char* name;
    const char* slot;
    const char* field;
    const char* value;
    request_verdict verdict;
  };
  const refusal_case cases[] = {
      {"no such device", "C", "UCF", "14100.000", request_verdict::unknown},
      {"no such field", "A", "FOO", "1", request_verdict::unknown},
      {"a fault item is no field", "A", "HPA", "OK", request_verdict::unknown},
      {"a field that is only read", "A", "UCT", "40", request_verdict::forbidden},
      {"a value the field does not take", "switch", "ULM", "SOMETIMES", request_verdict::bad_value},
      {"letters in a frequency", "A", "UCA", "ten", request_verdict::bad_value},
      {"an address past 255", "B", "AS", "300", request_verdict::bad_value},
      {"too long", "A", "UCF", "14100.00000", request_verdict::bad_value},
      {"a search from afar", "A", "ACQUIRE", "YES", request_verdict::conflict},
      {"traffic down without the second word", "A", "UCF", "14100.000", request_verdict::needs_confirmation},
  };
  start();
  for (const refusal_case& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::Time before = t->now();
    const shell::submitted s = submit(c.slot, c.field, c.value);
    EXPECT_EQ(s.check.verdict, c.verdict) << s.check.words;
    // A refusal hands out ticket 0, so there is no result to wait for.
    EXPECT_EQ(s.ticket, 0u);
    EXPECT_FALSE(s.check.words.empty());
    t->run_for(1);
    // Ordinary polls may still go out in this second, so the check is for the refused value in a
    // frame, not for a silent line.
    for (const wire_frame& f : frames_after(before)) EXPECT_EQ(f.text.find(c.value), std::string::npos) << f.text;
  }
  const shell::submitted confirm = submit("A", "UCF", "14100.000");
  EXPECT_EQ(confirm.check.words, "Unit A carries the uplink: a new UCF turns its carrier off.");
  // The same request as before; only the confirm flag turns the refusal into an acceptance.
  const shell::submitted confirmed = submit("A", "UCF", "14100.000", true);
  EXPECT_EQ(confirmed.check.verdict, request_verdict::accepted);
  EXPECT_EQ(result_of(confirmed.ticket)->how, commands::outcome::confirmed);
}

TEST_F(FaceCommands, NotNowWhileTheTerminalHoldsTheLineOrEditsTheDevice) {
  start();
  // Key 9 is Tab: the first press selects unit A, the second unit B.
  t->press({false, 9});
  t->press({false, 9});  // unit B's UCF
  // The typed character opens the edit; a field that is merely selected does not hold its device.
  t->type("1");
  t->run_for(0.3);
  EXPECT_EQ(submit("B", "DCF", "11900.000").check.verdict, request_verdict::conflict) << "the terminal edits unit B";
  const shell::submitted other = submit("A", "UCA", "11.0");
  EXPECT_EQ(other.check.verdict, request_verdict::accepted) << "another device goes, edit or not";
  EXPECT_EQ(result_of(other.ticket)->how, commands::outcome::confirmed);
  EXPECT_TRUE(t->program().edit.edit_active) << "the terminal's edit stands";
  // An edit ignores F1 to F6, so it has to end before F4 can open terminal mode. Otherwise the
  // last conflict would still come from the edit.
  t->press(keys::esc);
  t->press_function_key(4);
  t->run_for(3);
  EXPECT_EQ(submit("B", "DCF", "11900.000").check.verdict, request_verdict::conflict) << "terminal mode";
}

TEST_F(FaceCommands, ReadOnlyRefusesEveryCommand) {
  monitor_options options;
  options.read_only = true;
  start(options);
  // The first test has this very command accepted, so the refusal here comes from read_only alone.
  EXPECT_EQ(submit("B", "DCF", "11900.000").check.verdict, request_verdict::forbidden);
}

TEST_F(FaceCommands, TheAuditKnowsTheFaceAndTheTokensName) {
  start();
  const shell::submitted s = submit("B", "DCF", "11900.000");
  ASSERT_TRUE(result_of(s.ticket).has_value());
  t->run_for(13);
  std::istringstream in(t->read_file("tarvok.audit"));
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  // One field command leaves two lines: the first holds the old value, the second the value it
  // ended with. The extra 13 s of polling add none.
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& line : lines) {
    EXPECT_EQ(line["face"], "http");
    EXPECT_EQ(line["who"], "noc-script");
  }
  EXPECT_EQ(lines[0]["before"], "11950.000");
  EXPECT_EQ(lines[1]["after"], "11900.000");
}

}  // namespace
}  // namespace tarvok::testing

namespace tarvok::testing {
namespace {

TEST_F(FaceCommands, TheLatchesAndTheFaultsFromAfarAreRecordedAndNotWhileTheFaultLogIsOpen) {
  start();
  t->control("fault A HPA on");
  // Longer than a cycle, so the fault is polled and recorded before it is switched off again.
  t->run_for(13);
  t->control("fault A HPA off");
  t->control("fault B LNA on");
  t->run_for(13);
  // The star marks a fault that has gone but is still latched.
  EXPECT_EQ(t->text_at(12, 49, 3), "OK*");
  ASSERT_EQ(t->program().history.faults.count(), 2u);

  EXPECT_EQ(shell::clear_fault_latches(t->program(), noc).verdict, request_verdict::accepted);
  t->run_for(2);
  EXPECT_EQ(t->text_at(12, 49, 3), "OK ") << "the sweep read every fault status again";

  // Two entries are stored, so 3 is out of range and removes nothing.
  EXPECT_EQ(shell::remove_faults(t->program(), noc, 3).verdict, request_verdict::unknown);
  // Numbers count from the newest here, whereas the fault log page gives the newest the highest
  // number: with two entries, 1 here is the page's 2. Unit B's LNA fault goes and unit A's stays.
  EXPECT_EQ(shell::remove_faults(t->program(), noc, 1).verdict, request_verdict::accepted);
  ASSERT_EQ(t->program().history.faults.count(), 1u);
  EXPECT_EQ(t->program().history.faults.tail()->equipment, "Unit A") << "number 1 is the newest";

  t->press_function_key(5);
  t->run_for(1);
  // No number means all entries. The open fault log page blocks this, and the same call passes
  // once F1 has left the page.
  EXPECT_EQ(shell::remove_faults(t->program(), noc, std::nullopt).verdict, request_verdict::conflict);
  t->press_function_key(1);
  t->run_for(1);
  EXPECT_EQ(shell::remove_faults(t->program(), noc, std::nullopt).verdict, request_verdict::accepted);
  EXPECT_TRUE(t->program().history.faults.empty());

  std::istringstream in(t->read_file("tarvok.audit"));
  std::vector<std::string> actions;
  for (std::string line; std::getline(in, line);) actions.push_back(nlohmann::json::parse(line)["action"]);
  // The two refused removals leave no line; each accepted action leaves exactly one.
  EXPECT_EQ(actions, (std::vector<std::string>{"clear_latches", "remove_fault", "remove_all_faults"}));
}

}  // namespace
}  // namespace tarvok::testing
