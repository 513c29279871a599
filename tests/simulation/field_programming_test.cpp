// Selecting a field on the status screen, changing it and programming it into
// the device model, as an operator does it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "field_watch.h"
#include "operator_keys.h"
#include "simulated_monitor.h"

namespace tarvok::testing {
namespace {

using platform::dos_key;
using namespace keys;

class FieldProgramming : public ::testing::Test {
 protected:
  // Starts the redundant installation and lets one poll cycle fill the screen.
  // `control` goes to the device model before the terminal starts.
  void start(monitor_options options = {}, const std::string& control = "") {
    t = std::make_unique<simulated_monitor>(options);
    if (!control.empty()) t->control(control);
    ASSERT_FALSE(t->start().has_value()) << t->errors();
    t->run_for(12.5);
  }
  void start_watching(int row, int col, int length, const std::string& control = "") {
    watch = std::make_unique<field_watch>(row, col, length);
    monitor_options options;
    options.display = watch.get();
    start(options, control);
    watch->now = [this] { return t->now(); };
  }
  void keys(std::initializer_list<dos_key> pressed) {
    for (const dos_key& k : pressed) t->press(k);
    t->run_for(0.3);
  }
  void type(const std::string& text) {
    t->type(text);
    t->run_for(0.3);
  }
  std::vector<std::string> frames_after(platform::Time since) const {
    std::vector<std::string> result;
    for (const wire_frame& f : t->frames_since(since)) result.push_back(f.text);
    return result;
  }
  run::session& program() { return t->program(); }
  int colour(int screens::colour_set::*role) { return program().colours.*role; }
  std::string field_value(int unit, int field) { return program().devices.status_fields[unit][field].value; }

  std::unique_ptr<field_watch> watch;  // outlives the run it watches
  std::unique_ptr<simulated_monitor> t;
};

const std::string polling_paused = "Polling paused while you edit: Enter programs the value, Esc restores it";
const std::string edit_ended = "Edit ended after 60 s without a key: the old value is back";

// An edit holds all polling, and row 25 says so for as long as it stands.
// Which cells above row 25 show pixels (the frame's lines, where no text covers them).
std::vector<bool> pixels_above_row_25(simulated_monitor& t) {
  std::vector<bool> cells;
  for (int row = 1; row < 25; ++row) {
    for (int col = 1; col <= 80; ++col) cells.push_back(t.screen().cell_has_pixels(row, col));
  }
  return cells;
}

// The message and its end draw the frame again on row 25 alone: a blank
// written over a frame line above it (" RF" at column 28) stays blank.
TEST_F(FieldProgramming, WhileAnEditHoldsPollingRowTwentyFiveSaysHowToGoOn) {
  start();
  EXPECT_EQ(t->text_at(25, 2, static_cast<int>(polling_paused.size())), std::string(polling_paused.size(), ' '));
  const std::vector<bool> frame = pixels_above_row_25(*t);
  ASSERT_FALSE(t->screen().cell_has_pixels(8, 28)) << "the blank before RF covers the frame's second line";
  ASSERT_TRUE(t->screen().cell_has_pixels(25, 40)) << "the frame's bottom edge";
  keys({tab});
  type("143");
  EXPECT_EQ(t->text_at(25, 2, static_cast<int>(polling_paused.size())), polling_paused);
  EXPECT_EQ(t->colour_at(25, 2), colour(&screens::colour_set::fault_colour));
  EXPECT_EQ(pixels_above_row_25(*t), frame) << "with the message";
  keys({esc});
  EXPECT_EQ(t->text_at(25, 2, static_cast<int>(polling_paused.size())), std::string(polling_paused.size(), ' '));
  EXPECT_EQ(t->text_at(7, 34, 9), "14250.000");
  EXPECT_EQ(pixels_above_row_25(*t), frame) << "after it";
  EXPECT_TRUE(t->screen().cell_has_pixels(25, 40)) << "the frame's bottom edge is back";
}

// An edit left alone for a minute ends as Esc would end it: the old value
// back, polling resumed, and row 25 says what happened for a while.
TEST_F(FieldProgramming, AnEditLeftAloneEndsAfterAMinuteWithTheOldValueBack) {
  start();
  keys({tab});
  type("9");
  const platform::Time typed = t->now();
  t->run_for(59);
  EXPECT_TRUE(program().edit.edit_active) << "a minute has not passed since the last key";
  EXPECT_TRUE(frames_after(typed).empty());
  t->run_for(1.5);
  EXPECT_FALSE(program().edit.edit_active);
  EXPECT_EQ(t->text_at(7, 34, 9), "14250.000");
  EXPECT_EQ(t->colour_at(7, 34), colour(&screens::colour_set::field_colour));
  EXPECT_EQ(field_value(1, 0), "14250.000");
  EXPECT_EQ(t->text_at(25, 2, static_cast<int>(edit_ended.size())), edit_ended);
  const platform::Time ended = t->now();
  t->run_for(13);
  const std::vector<std::string> polled = frames_after(ended);
  EXPECT_NE(std::find(polled.begin(), polled.end(), "<11/PACOS_\r"), polled.end()) << "polling resumed";
  EXPECT_EQ(t->text_at(25, 2, static_cast<int>(edit_ended.size())), std::string(edit_ended.size(), ' '))
      << "the notice stood for a while only";
  EXPECT_EQ(t->text_at(7, 34, 9), "14250.000");
}

// Each key starts the minute again.
TEST_F(FieldProgramming, EveryKeyOfAnEditStartsItsMinuteAgain) {
  start();
  keys({tab});
  for (const char c : std::string("1430")) {
    t->run_for(40);
    type(std::string(1, c));
  }
  EXPECT_TRUE(program().edit.edit_active);
  EXPECT_EQ(t->text_at(7, 34, 4), "1430");
}

// Whatever the key, the minute of an edit starts again with it: a typed
// character, Space, Backspace, the cursor keys within the field, and the keys
// an edit ignores (Up, Down, Home, Tab, an extended key of no use).
TEST_F(FieldProgramming, EveryKindOfKeyStartsTheEditsMinuteAgain) {
  struct key_case {
    const char* name;
    dos_key key;
  };
  const key_case cases[] = {
      {"a digit", {false, '5'}}, {"Space", space},  {"Backspace", {false, 8}}, {"Left", {true, platform::scan::left}},
      {"Right", {true, platform::scan::right}},     {"Up", up},                {"Down", down},
      {"Home", home},            {"Tab", tab},      {"an unused extended key", {true, 99}},
  };
  for (const key_case& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    keys({tab});
    type("143");
    t->run_for(50);
    keys({c.key});  // 50 s into the edit
    t->run_for(30);
    EXPECT_TRUE(program().edit.edit_active) << "the key started the minute again";
    t->run_for(31);
    EXPECT_FALSE(program().edit.edit_active) << "a minute after that key the edit ends";
  }
}

TEST_F(FieldProgramming, NewUpConverterFrequencyIsSentHeldAndConfirmed) {
  start();
  keys({tab});  // unit A, field 0: UCF
  type("14300.000");
  const platform::Time typed = t->now();
  t->run_for(13);  // a whole cycle while the edit is held
  EXPECT_TRUE(frames_after(typed).empty()) << "nothing is polled while a field is edited";
  EXPECT_EQ(t->text_at(7, 34, 9), "14300.000");

  const platform::Time entered = t->now();
  keys({enter, enter});  // unit A carries the uplink: the second Enter sends it
  t->run_for(1);
  const std::vector<std::string> sent = frames_after(entered);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front(), "<11/UCF_14300.000\r");
  EXPECT_EQ(field_value(1, 0), "14300.000");
  EXPECT_EQ(t->text_at(7, 34, 9), "14300.000");
  EXPECT_EQ(t->colour_at(7, 34), colour(&screens::colour_set::field_colour));
  EXPECT_EQ(t->text_at(8, 34, 3), "OFF");  // a new UCF switches RF off
  EXPECT_FALSE(program().edit.edit_active);
  EXPECT_NE(t->control("show").find("UCF=14300.000"), std::string::npos);

  t->run_for(13);  // the next poll reads the device's own value back
  EXPECT_EQ(t->text_at(7, 34, 9), "14300.000");
  EXPECT_EQ(t->text_at(8, 34, 3), "OFF");
}

TEST_F(FieldProgramming, SwitchUplinkModeCyclesToManual) {
  start();
  keys({home, down});  // switch unit, field 1: ULM
  keys({space});
  EXPECT_EQ(t->text_at(8, 10, 4), "MAN ");
  const platform::Time entered = t->now();
  keys({enter});
  t->run_for(1);
  ASSERT_FALSE(frames_after(entered).empty());
  EXPECT_EQ(frames_after(entered).front(), "<10/ULM_MAN\r");
  EXPECT_EQ(field_value(0, 1), "MAN");
  EXPECT_NE(t->control("show").find("ULM=MAN"), std::string::npos);
  t->run_for(13);
  EXPECT_EQ(t->text_at(8, 10, 4), "MAN ");
}

struct refusal_case {
  const char* name;
  const char* control;  // what the device model is told before the start
  const char* typed;
  const char* shown;
};

TEST_F(FieldProgramming, RefusedValueShowsWhyFor27TicksThenTheOldValue) {
  const std::vector<refusal_case> cases = {
      {"locked unit", "lock A", "14300.000", "LOCK"},
      {"value out of range", "", "99999.999", "ERR"},
  };
  for (const refusal_case& c : cases) {
    SCOPED_TRACE(c.name);
    start_watching(7, 34, 9, c.control);  // the lock is read once, in the first cycle
    keys({tab});
    type(c.typed);
    keys({enter, enter});
    t->run_for(3);
    const std::string shown = std::string(c.shown) + std::string(9 - std::string(c.shown).size(), ' ');
    EXPECT_NEAR(watch->seconds_shown(shown), 27 / 18.2065, 0.1);
    EXPECT_EQ(t->text_at(7, 34, 9), "14250.000");
    EXPECT_EQ(field_value(1, 0), "14250.000");
    EXPECT_EQ(t->text_at(8, 34, 2), "ON");  // a refused UCF leaves RF alone
    EXPECT_FALSE(program().edit.edit_active);
  }
}

// The terminal knows a unit is locked only from the lock it read: once, in
// the status rotation's first turn of the unit, and on every cycle of the
// comm/util page. A lock set at the unit after that reads ERR on the status
// page until the comm/util page has been shown for a cycle.
TEST_F(FieldProgramming, ALockSetLaterShowsAsLockOnlyOnceTheCommUtilPageHasReadIt) {
  start_watching(7, 34, 9);
  t->control("lock A");
  t->run_for(26);  // two more status cycles: the lock is not read again there
  // What unit A's UCF field shows for the refusal of a new value.
  const auto refusal_shown = [this] {
    watch->seen.clear();
    keys({home, tab});
    type("14300.000");
    keys({enter, enter});
    t->run_for(3);
    for (const char* shown : {"LOCK     ", "ERR      "}) {
      if (watch->seconds_shown(shown) > 1) return std::string(shown);
    }
    return std::string("neither");
  };
  EXPECT_EQ(refusal_shown(), "ERR      ");

  t->press({true, platform::scan::f1 + 2});  // F3: one comm/util cycle reads every device's lock
  t->run_for(14);
  t->press({true, platform::scan::f1});
  t->run_for(2);
  EXPECT_EQ(refusal_shown(), "LOCK     ");
}

TEST_F(FieldProgramming, PreselectIsSelectedWithTheLongTimeout) {
  start();
  keys({tab, down, down, down, down, down});  // unit A, field 5: SEL, showing "1"
  keys({space});                             // pre-selects 1 and 3 are programmed
  EXPECT_EQ(t->text_at(12, 34, 4), "3   ");
  t->control("silence A");
  const platform::Time entered = t->now();
  keys({enter});
  ASSERT_FALSE(frames_after(entered).empty());
  EXPECT_EQ(frames_after(entered).front(), "<11/SEL_3\r");
  t->run_until(entered + std::chrono::milliseconds(3500));
  EXPECT_TRUE(program().edit.edit_active) << "SEL waits 72 ticks";
  t->run_until(entered + std::chrono::milliseconds(4500));
  EXPECT_FALSE(program().edit.edit_active);
  EXPECT_EQ(field_value(1, 5), "3");  // no answer: the committed text stays until the next poll
  EXPECT_EQ(t->text_at(2, 37, 16), "MVX-7700 V2.10  ") << "a programming time-out marks no device";
}

TEST_F(FieldProgramming, AcceptedPreselectIsFollowedByItsOperatingStatus) {
  start();
  keys({tab, down, down, down, down, down, space});
  const platform::Time entered = t->now();
  keys({enter});
  t->run_for(4);
  const std::vector<std::string> sent = frames_after(entered);
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0], "<11/SEL_3\r");
  EXPECT_EQ(sent[1], "<11/PACOS_\r") << "what the pre-select loaded is read at once";
  EXPECT_EQ(t->text_at(12, 34, 4), "3   ");
  EXPECT_EQ(t->text_at(7, 34, 9), "14125.000");  // pre-select 3's frequency
  EXPECT_NE(t->control("show").find("SEL=3"), std::string::npos);
}

TEST_F(FieldProgramming, SilentUnitEndsTheEditAtTheAnswerTimeout) {
  start();
  keys({tab});
  type("14300.000");
  t->control("silence A");
  const platform::Time entered = t->now();
  keys({enter, enter});
  t->run_until(entered + std::chrono::milliseconds(1500));
  EXPECT_TRUE(program().edit.edit_active);
  t->run_until(entered + std::chrono::milliseconds(2500));
  EXPECT_FALSE(program().edit.edit_active) << "36 ticks";
  EXPECT_EQ(field_value(1, 0), "14300.000");
  const platform::Time ended = t->now();
  t->run_for(13);
  EXPECT_FALSE(frames_after(ended).empty()) << "polling resumes";
}

TEST_F(FieldProgramming, EnterWithoutAnEditFlashesErr) {
  start_watching(7, 34, 9);
  keys({tab});
  const platform::Time entered = t->now();
  keys({enter});
  t->run_for(2);
  EXPECT_NEAR(watch->seconds_shown("ERR      "), 27 / 18.2065, 0.1);
  EXPECT_EQ(t->colour_at(7, 34), colour(&screens::colour_set::field_colour));
  EXPECT_EQ(t->text_at(7, 34, 9), "14250.000");
  for (const std::string& f : frames_after(entered)) EXPECT_EQ(f.find("UCF_1"), std::string::npos);
}

TEST_F(FieldProgramming, EscRestoresTheValueAndSendsNothing) {
  start();
  keys({tab});
  type("9");
  EXPECT_EQ(t->text_at(7, 34, 9), "94250.000");
  const platform::Time cancelled = t->now();
  keys({esc});
  EXPECT_FALSE(program().edit.edit_active);
  EXPECT_EQ(t->text_at(7, 34, 9), "14250.000");
  t->run_for(13);
  for (const std::string& f : frames_after(cancelled)) EXPECT_EQ(f.find("UCF_"), std::string::npos);
}

TEST_F(FieldProgramming, EditKeepsItsFieldAgainstPageAndFieldKeys) {
  start();
  keys({tab});
  type("9");
  for (int f = 1; f <= 6; ++f) t->press_function_key(f);
  keys({tab, home, up, down});
  EXPECT_TRUE(program().edit.edit_active);
  EXPECT_EQ(program().pos.selected_unit, 1);
  EXPECT_EQ(program().pos.selected_field, 0);
  EXPECT_FALSE(program().polls.clear_faults_request);
  EXPECT_EQ(t->text_at(7, 34, 9), "94250.000");
  EXPECT_NE(t->text_at(1, 1, 80).find("STATUS SCREEN"), std::string::npos);
  t->press_function_key(7);
  t->run_for(0.3);
  EXPECT_TRUE(t->ended() || program().sched.exit_request);
}

TEST_F(FieldProgramming, TerminalCursorStandsOnTheSelectedField) {
  start();
  keys({tab, down});  // unit A's RF
  EXPECT_EQ(t->screen().cursor_absolute(), (platform::TextPosition{8, 34}));
  t->run_for(13);  // drawing and the polling markers leave it there
  EXPECT_EQ(t->screen().cursor_absolute(), (platform::TextPosition{8, 34}));
  EXPECT_TRUE(t->screen().cursor_displayed());
}

}  // namespace
}  // namespace tarvok::testing
