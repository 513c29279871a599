// A hurried operator's burst of keys while a frame is out: whatever frame it
// is and whichever page the burst ends on, the exchange ends (by its answer,
// its time-out, or dropped with the page that sent it), polling comes back
// on the page chosen, and F7 ends the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "operator_keys.h"
#include "simulated_monitor.h"

namespace tarvok::testing {
namespace {

using platform::dos_key;
using screens::page_id;
namespace scan = platform::scan;

// The frame out when the burst comes.
enum class frame_out { poll, programming, terminal_line, search_probe };
// What becomes of its answer.
enum class answer { late, never };

struct page_key {
  const char* name;
  dos_key key;
  page_id lands_on;
};

const page_key page_keys[] = {
    {"F1", {true, scan::f1}, page_id::status},        {"F2", {true, scan::f1 + 1}, page_id::preselect},
    {"F3", {true, scan::f1 + 2}, page_id::comm_util}, {"F4", {true, scan::f1 + 3}, page_id::terminal},
    {"F5", {true, scan::f1 + 4}, page_id::fault_log},
};

struct burst_case {
  frame_out frame;
  answer reply;
  page_key key;
};

std::string frame_name(frame_out f) {
  switch (f) {
    case frame_out::poll: return "Poll";
    case frame_out::programming: return "ProgrammingFrame";
    case frame_out::terminal_line: return "TerminalLine";
    case frame_out::search_probe: return "SearchProbe";
  }
  return "";
}

void PrintTo(const burst_case& c, std::ostream* os) {
  *os << frame_name(c.frame) << (c.reply == answer::late ? " answered late" : " never answered") << ", then "
      << c.key.name;
}

std::string case_name(const ::testing::TestParamInfo<burst_case>& info) {
  return frame_name(info.param.frame) + (info.param.reply == answer::late ? "AnsweredLate" : "NeverAnswered") +
         "Then" + info.param.key.name;
}

std::vector<burst_case> every_case() {
  std::vector<burst_case> cases;
  for (const frame_out f : {frame_out::poll, frame_out::programming, frame_out::terminal_line, frame_out::search_probe}) {
    for (const answer a : {answer::late, answer::never}) {
      for (const page_key& k : page_keys) cases.push_back({f, a, k});
    }
  }
  return cases;
}

// The frames a page's rotation sends: a page that polls nothing sends none,
// behind the fault log the status page's rotation goes on.
bool polls_on(page_id page) { return page != page_id::terminal; }

class KeyBurst : public ::testing::TestWithParam<burst_case> {
 protected:
  void SetUp() override {
    t = std::make_unique<simulated_monitor>();
    ASSERT_FALSE(t->start().has_value()) << t->errors();
    t->run_for(12.5);  // one whole cycle: every value is read
  }

  // The answer to what goes out next comes late (before its time-out), or not at all.
  void delay_answers(answer reply, const char* device) {
    if (reply == answer::late) ASSERT_EQ(t->control("turnaround 1200").substr(0, 3), "ok:");
    else ASSERT_EQ(t->control(std::string("silence ") + device).substr(0, 3), "ok:");
  }
  void undelay_answers(const char* device) {
    t->control("turnaround 20");
    t->control(std::string("revive ") + device);
  }

  // Runs until a frame of the page's own rotation is out.
  void run_until_poll_out() {
    for (int i = 0; i < 2000 && !t->program().link.awaiting_response; ++i) t->run_for(0.005);
    ASSERT_TRUE(t->program().link.awaiting_response);
  }

  void press_all(std::initializer_list<dos_key> burst) {
    for (const dos_key& k : burst) t->press(k);
  }

  // Makes the case's frame go out and presses the burst before its answer.
  void burst_while_frame_out(const burst_case& c) {
    switch (c.frame) {
      case frame_out::poll:
        delay_answers(c.reply, "B");
        t->run_for(8.5 - std::fmod(seconds_between(t->main_loop_start(), t->now()), 12.0) + 0.2);
        run_until_poll_out();
        press_all({keys::esc, c.key.key});
        break;
      case frame_out::programming:
        press_all({keys::tab, keys::tab});  // unit B's UCF: unit B carries no path, one Enter sends it
        t->run_for(0.3);
        t->type("14100");
        t->run_for(0.3);
        delay_answers(c.reply, "B");
        press_all({keys::enter, keys::esc, c.key.key});
        break;
      case frame_out::terminal_line:
        t->press_function_key(4);
        t->run_for(3);  // any poll that was out is answered first
        delay_answers(c.reply, "A");
        t->type("<11/PACOS_\r");
        press_all({c.key.key});
        break;
      case frame_out::search_probe:
        t->press_function_key(3);
        t->run_for(0.3);
        press_all({keys::down, keys::down, keys::down, keys::space});  // the switch unit's Acquire Comm?: YES
        t->run_for(0.3);
        delay_answers(c.reply, "S");
        press_all({keys::enter, c.key.key});
        break;
    }
  }

  std::unique_ptr<simulated_monitor> t;
};

TEST_P(KeyBurst, TheExchangeEndsThePageChosenPollsAndF7EndsTheProgram) {
  const burst_case c = GetParam();
  burst_while_frame_out(c);
  t->run_for(8);  // the answer, or its time-out; at most the slowest frame's
  undelay_answers(c.frame == frame_out::search_probe ? "S" : c.frame == frame_out::terminal_line ? "A" : "B");
  t->run_for(1);

  run::session& m = t->program();
  EXPECT_EQ(m.pos.current_screen, c.key.lands_on);
  EXPECT_TRUE(!m.sched.poll_outstanding || m.link.awaiting_response) << "no exchange is left without an owner";
  EXPECT_FALSE(m.edit.edit_active);

  const platform::Time settled = t->now();
  t->run_for(13);  // a whole cycle
  const std::vector<wire_frame> sent = t->frames_since(settled);
  if (polls_on(c.key.lands_on)) {
    const auto polled = [&sent](const char* address) {
      return std::any_of(sent.begin(), sent.end(), [address](const wire_frame& f) { return f.text.starts_with(address); });
    };
    EXPECT_TRUE(polled("<11/") && polled("<12/")) << "polling resumed within a cycle";
  } else {
    EXPECT_TRUE(sent.empty()) << "terminal mode polls nothing";
    t->type("<10/ET_\r");  // and still takes keys
    t->run_for(1);
    const std::vector<wire_frame> typed = t->frames_since(settled);
    EXPECT_EQ(typed.size(), 1u);
    EXPECT_TRUE(!typed.empty() && typed.back().text == "<10/ET_\r");
  }
  EXPECT_EQ(t->stop(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryFrameEveryPage, KeyBurst, ::testing::ValuesIn(every_case()), case_name);

}  // namespace
}  // namespace tarvok::testing
