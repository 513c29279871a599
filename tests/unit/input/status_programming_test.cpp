// What Enter sends from the status page, how the page judges the device's
// answer, and which page keys act when.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/field_editing.h"
#include "pages/key_bindings.h"
#include "pages/key_dispatcher.h"
#include "commands/programming_answers.h"
#include "unit/input/status_page_run.h"

namespace tarvok::input {
namespace {

// The select here hides the one of the base: it sets the position and the value but neither moves
// the cursor nor loads the field for editing, which is enough for tests of commands and answers.
struct status_run : status_page_run {
  const run::page_description& page() const { return pages::status_page(); }
  void select(int unit, int field, std::string value) {
    m.pos.selected_unit = unit;
    m.pos.selected_field = field;
    m.devices.status_fields[unit][field].value = std::move(value);
  }
};

struct command_case {
  int unit;
  int field;
  const char* value;  // as commit_edit stored it
  const char* command;
  bool long_timeout;
};

TEST(StatusCommand, EachSelectableFieldSendsItsMnemonicAndValue) {
  // The command text does not tell unit A from unit B: UCF_ and DCF_ follow from the field, not
  // from the unit. SEL_ is the one command here that asks for the long timeout.
  const std::vector<command_case> cases = {
      {0, 0, "B", "ULS_B", false},        {0, 1, "MAN", "ULM_MAN", false},   {0, 2, "A", "DLS_A", false},
      {0, 3, "AUTO", "DLM_AUTO", false},  {0, 4, "21", "ASA_21", false},     {0, 5, "22", "ASB_22", false},
      {1, 0, "14300.000", "UCF_14300.000", false}, {1, 1, "WRM", "RF_WRM", false}, {1, 2, "12.5", "UCA_12.5", false},
      {2, 3, "11900.000", "DCF_11900.000", false}, {2, 4, "6.0", "DCA_6.0", false}, {2, 5, "3", "SEL_3", true},
  };
  for (const command_case& c : cases) {
    SCOPED_TRACE(c.command);
    status_run r;
    r.select(c.unit, c.field, c.value);
    // Set to the opposite of what is expected, so that a flag left untouched would fail the check.
    r.m.link.long_timeout = !c.long_timeout;
    EXPECT_EQ(r.command(), c.command);
    EXPECT_EQ(r.m.link.long_timeout, c.long_timeout);
  }
}

TEST(ProgrammingAnswer, ValueIsWhatFollowsTheFirstUnderscoreUpToTheCarriageReturn) {
  // Just the first underscore divides, so "MAN_X" keeps its own. Without an underscore the value
  // is empty. A refusal such as "?2 VALUE OUT OF RANGE" comes out like any value; judging it is
  // left to the page. The last answer has no carriage return and is cut at edit_buffer_capacity,
  // before its closing bracket is reached.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {">11/UCF_14300.000\r]", "14300.000"},
      {">11/UCF_?2 VALUE OUT OF RANGE\r]", "?2 VALUE OUT OF RANGE"},
      {">10/ULM_MAN_X\r]", "MAN_X"},
      {">11/UCF14300\r]", ""},
      {">11/RF_" + std::string(100, 'N') + "]", std::string(edit_buffer_capacity, 'N')},
  };
  for (const auto& [answer, value] : cases) EXPECT_EQ(commands::answer_value(answer), value) << answer;
}

TEST(ProgrammingAnswer, StatusPageTakesAValueThatFitsItsFieldAndNoLonger) {
  struct verdict_case {
    int unit, field;
    std::string value;
    bool stored;
  };
  // "14300.000" has nine characters and fits its field; a tenth makes it too long. The refusal
  // text has 14 characters, far more than "AUTO", and is not stored as a mode.
  const std::vector<verdict_case> cases = {
      {1, 0, "14300.000", true},
      {1, 0, "14300.0001", false},
      {0, 1, "AUTO", true},
      {0, 1, "?3 UNIT LOCKED", false},
      {1, 5, "3", true},
  };
  for (const verdict_case& c : cases) {
    SCOPED_TRACE(c.value);
    status_run r;
    r.select(c.unit, c.field, "old");
    // A copy, because confirms takes the value by reference and may change it.
    std::string value = c.value;
    EXPECT_EQ(r.confirms(value), c.stored);
  }
}

// The three parts share one terminal but look at different state, so their order does not matter.
TEST(ProgrammingAnswer, AcceptedValuesCarryTheirSideEffects) {
  status_run r;
  r.select(2, 0, "14250.000");
  std::string ucf = "14300.000";
  r.confirms(ucf);
  // Confirming a new frequency also sets the field next to it to OFF for the same unit, unit B
  // here.
  EXPECT_EQ(r.m.devices.status_fields[2][1].value, "OFF");

  r.select(1, 5, "1");
  std::string sel = "3";
  r.confirms(sel);
  // The device confirms 3 where the field held 1. The number stored is the unit to read again, so
  // 1 stands for unit A.
  EXPECT_EQ(r.m.polls.pacos_reread, 1) << "unit A's operating status is read at once";

  r.select(0, state::status_asb, "12");
  std::string asb = "22";
  r.confirms(asb);
  // Unit B's address is shown on two pages, so a change made on the status page must reach the
  // comm/util table as well.
  EXPECT_EQ(r.m.devices.comm_fields[2][state::comm_address].value, "22");
}

struct binding_case {
  const char* name;
  int scan;
  screens::page_id page;
  bool editing;
  // True when the key is bound on that page and its condition holds; a key that is not bound and
  // one whose condition fails both count as not acting.
  bool acts;
};

TEST(KeyBindings, EachBoundKeyActsOnlyUnderItsCondition) {
  using screens::page_id;
  // The function keys follow one another, so f1 + 2 is F3 and f1 + 7 is F8.
  const int f1 = platform::scan::f1;
  const std::vector<binding_case> cases = {
      {"F1 on status", f1, page_id::status, false, true},
      {"F1 while editing", f1, page_id::status, true, false},
      {"F1 on key definitions", f1, page_id::key_definitions, false, false},
      {"F3 from the fault log", f1 + 2, page_id::fault_log, false, true},
      {"F4 from key definitions", f1 + 3, page_id::key_definitions, false, true},
      {"Alt-X while editing", platform::scan::alt_x, page_id::terminal, true, false},
      {"F6 on status", f1 + 5, page_id::status, false, true},
      {"F6 on comm/util", f1 + 5, page_id::comm_util, false, false},
      {"F7 while editing", f1 + 6, page_id::status, true, true},
      {"F7 on key definitions", f1 + 6, page_id::key_definitions, false, false},
      {"F8 on the fault log", f1 + 7, page_id::fault_log, false, true},
      {"F9 on status", f1 + 8, page_id::status, false, false},
      {"Alt-K in terminal mode", platform::scan::alt_k, page_id::terminal, false, true},
      {"Alt-K during a terminal selection", platform::scan::alt_k, page_id::terminal, true, false},
      {"Alt-S on key definitions", platform::scan::alt_s, page_id::key_definitions, false, true},
      {"Alt-5 in terminal mode", platform::scan::alt_1 + 4, page_id::terminal, false, true},
      {"Alt-0 on status", platform::scan::alt_0, page_id::status, false, false},
  };
  for (const binding_case& c : cases) {
    SCOPED_TRACE(c.name);
    status_run r;
    // The page is named but not opened, which is enough for the lookup and keeps the case free of
    // what opening a page does.
    r.m.pos.current_screen = c.page;
    r.m.edit.edit_active = c.editing;
    const run::key_binding* binding = pages::binding_for(run::page_shown(r.m), c.scan);
    // The null check comes first because binding->when is read after it. The condition is asked
    // whether the page is idle, hence the negated editing.
    EXPECT_EQ(binding != nullptr && pages::condition_holds(c.page, !c.editing, binding->when), c.acts);
  }
  status_run r;
  // No binding at all is expected, not one whose condition fails, so the key is left for the page
  // to handle.
  for (const page_id page : {page_id::status, page_id::terminal, page_id::fault_log, page_id::key_definitions}) {
    r.m.pos.current_screen = page;
    EXPECT_EQ(pages::binding_for(run::page_shown(r.m), platform::scan::up), nullptr) << "cursor keys belong to the page";
  }
}

// The key table, key by key, on every page, idle and while a field (or a
// terminal selection) is being edited.
TEST(KeyBindings, EveryBoundKeyOnEveryPageIdleAndEditing) {
  using screens::page_id;
  using scan_rule = bool (*)(page_id page, bool editing);
  struct key_rule {
    const char* name;
    int scan;
    scan_rule acts;
  };
  namespace scan = platform::scan;
  const scan_rule idle_not_on_key_definitions = [](page_id p, bool e) { return !e && p != page_id::key_definitions; };
  const scan_rule idle_anywhere = [](page_id, bool e) { return !e; };
  // Editing is ignored on purpose: these keys act during a terminal selection too. Alt-K does not,
  // and so has a rule of its own in the table.
  const scan_rule on_terminal = [](page_id p, bool) { return p == page_id::terminal; };
  const scan_rule on_fault_log = [](page_id p, bool) { return p == page_id::fault_log; };
  const scan_rule on_key_definitions = [](page_id p, bool) { return p == page_id::key_definitions; };
  // The expected behaviour is written out a second time here, apart from the program's own
  // bindings, so a change to a key has to be made in both places.
  std::vector<key_rule> rules = {
      {"F1", scan::f(1), idle_not_on_key_definitions},
      {"F2", scan::f(2), idle_not_on_key_definitions},
      {"F3", scan::f(3), idle_not_on_key_definitions},
      {"F4", scan::f(4), idle_anywhere},
      {"Alt-X", scan::alt_x, idle_anywhere},
      {"F5", scan::f(5), idle_not_on_key_definitions},
      {"F6", scan::f(6), [](page_id p, bool e) { return !e && p == page_id::status; }},
      {"F7", scan::f(7), [](page_id p, bool) { return p != page_id::key_definitions; }},
      {"F8", scan::f(8), on_fault_log},
      {"F9", scan::f(9), on_fault_log},
      {"Alt-P", scan::alt_p, on_terminal},
      {"Alt-B", scan::alt_b, on_terminal},
      {"Alt-K", scan::alt_k, [](page_id p, bool e) { return !e && p == page_id::terminal; }},
      {"Alt-S", scan::alt_s, on_key_definitions},
      {"Alt-C", scan::alt_c, on_key_definitions},
      {"Alt-0", scan::alt_0, on_terminal},
  };
  // The codes of Alt-1 to Alt-9 follow one another, so n = 5 gives alt_1 + 4. Alt-0 is listed by
  // its own constant.
  for (int n = 1; n <= 9; ++n) rules.push_back({"Alt-1 to Alt-9", scan::alt_1 + n - 1, on_terminal});
  const page_id pages[] = {page_id::status,   page_id::preselect, page_id::comm_util,
                           page_id::terminal, page_id::fault_log, page_id::key_definitions};
  // 25 keys on 6 pages, idle and editing, make 300 combinations, each with a fresh terminal so
  // that nothing carries over.
  for (const key_rule& rule : rules) {
    for (const page_id page : pages) {
      for (const bool editing : {false, true}) {
        // The nine digit keys share one name, so a failure among them names the page and the state
        // but not the digit.
        SCOPED_TRACE(std::string(rule.name) + " on page " + std::to_string(screens::page_index(page)) +
                     (editing ? ", editing" : ", idle"));
        status_run r;
        r.m.pos.current_screen = page;
        const run::key_binding* binding = pages::binding_for(run::page_shown(r.m), rule.scan);
        // Both directions are checked: a key that acts where its rule says no fails just as one
        // that does not act where it should.
        EXPECT_EQ(binding != nullptr && pages::condition_holds(page, !editing, binding->when), rule.acts(page, editing));
      }
    }
  }
}

}  // namespace
}  // namespace tarvok::input
