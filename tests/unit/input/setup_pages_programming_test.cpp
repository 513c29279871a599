// The pre-select and comm/util pages' choice cycles, the commands Enter
// sends from them, and how they judge the device's answer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "input/field_editing.h"
#include "pages/field_result.h"
#include "unit/input/status_page_run.h"

namespace tarvok::input {
namespace {

// The base opens the status page first and this constructor then opens the page under test, so the
// fields and the selection belong to that page.
struct page_run : status_page_run {
  page_run(screens::page_id id, bool redundant) : status_page_run(redundant) { run::open_page(m, id); }
  const run::page_description& page() const { return *run::page_shown(m); }
  // Looks the field up in the table of the page shown, so the same unit and field numbers serve
  // both pages. They must exist there, as the pointer is not checked.
  state::field_entry& entry(int unit, int field) {
    return *state::field_at(m.devices, page().table, unit, field);
  }
  // The field selected as the operator leaves it before Enter: `value` stored by commit_edit.
  void set(int unit, int field, const std::string& old_value, const std::string& value) {
    // Selecting comes first because it also loads the field for editing; the old and the new value
    // written afterwards cannot be replaced by that.
    select(unit, field);
    m.edit.restore_value = old_value;
    entry(unit, field).value = value;
  }
  // The text is handed in directly and need not be what the field holds.
  std::optional<std::string> cycle(int unit, int field, const std::string& text) {
    return page().cycle(fields(), unit, field, text);
  }
  // The device's answer value: taken (and shown at the field as the terminal shows it) or refused.
  bool answer(std::string value) {
    // The value is passed by reference and may be rewritten when it is taken, so the field shows
    // the rewritten text. A refused value leaves the screen as it was.
    const bool stored = confirms(value);
    if (stored) pages::show_field_result(fields(), run::wait_of(m), {commands::outcome::confirmed, value, ""});
    return stored;
  }
};

struct cycle_case {
  int unit;
  int field;
  std::string text;
  // No value means that the field has no cycle, which differs from a cycle that gives the same
  // text back.
  std::optional<std::string> next;
};

TEST(CommCycles, SpaceStepsEveryChoiceField) {
  // Texts count with or without their trailing blanks: "9600" steps to "19200" and "DEP" to
  // "INDEP". The last choice wraps to the first, as 19200 does to 300. A text that is no choice
  // stays as it is for baud rate and parity, but steps to "LK" for the lock and to "ON " for a
  // switch.
  const std::vector<cycle_case> cases = {
      {0, 1, "300  ", "600  "},   {0, 1, "600  ", "1200 "}, {1, 1, "1200 ", "2400 "}, {1, 1, "2400 ", "4800 "},
      {2, 1, "4800 ", "9600 "},   {0, 1, "9600", "19200"},  {0, 1, "19200", "300  "},  {0, 1, "XXXX ", "XXXX "},
      {0, 2, "EV", "OD"},         {1, 2, "OD", "NO"},       {2, 2, "NO", "EV"},        {0, 2, "XX", "XX"},
      {0, 3, "NO ", "YES"},       {1, 3, "YES", "NO "},     {0, 4, "LK", "EN"},        {2, 4, "EN", "LK"},
      {0, 4, "XX", "LK"},         {1, 6, "INDEP", "DEP  "}, {2, 6, "DEP", "INDEP"},    {1, 7, "ON", "OFF"},
      {1, 8, "OFF", "ON "},       {2, 8, "XXX", "ON "},     {1, 9, "NO ", "CAL"},      {2, 10, "CAL", "NO "},
      {1, 11, "OFF", "ON "},      {2, 11, "ON", "OFF"},     {0, 0, "10", std::nullopt}, {1, 5, "OFF", std::nullopt},
  };
  for (const cycle_case& c : cases) {
    page_run r(screens::page_id::comm_util, true);
    r.select(c.unit, c.field);
    EXPECT_EQ(r.cycle(c.unit, c.field, c.text), c.next) << "unit " << c.unit << " field " << c.field << " " << c.text;
  }
}

TEST(CommCycles, ParityCycleLeavesThePcParityAlone) {
  page_run r(screens::page_id::comm_util, true);
  // Set to a known value, so that a cycle that also changed the setup would show.
  r.m.config.setup.user_ps = 0;
  r.select(state::unit_b, state::comm_parity);
  EXPECT_EQ(r.cycle(state::unit_b, state::comm_parity, "EV"), "OD");
  EXPECT_EQ(r.m.config.setup.user_ps, 0);
}

TEST(PreselectCycle, ProgClrStepsNoProgClr) {
  page_run r(screens::page_id::preselect, true);
  // Fields 0, 6 and 12 belong to pre-selects 1, 2 and 3. The texts are padded to four characters,
  // so a shorter choice overwrites a longer one.
  EXPECT_EQ(r.cycle(1, 0, "NO  "), "PROG");
  EXPECT_EQ(r.cycle(1, 6, "PROG"), "CLR ");
  EXPECT_EQ(r.cycle(2, 12, "CLR "), "NO  ");
}

struct command_case {
  bool redundant;
  int unit;
  int field;
  std::string value;  // as commit_edit stored it
  std::string command;
};

TEST(CommCommands, EachFieldSendsItsMnemonicAndValue) {
  // Unit 1's address goes out as ASA_ in a redundant installation and as AS_ in a single one. CAL
  // sends its mnemonic without a value, and NO sends nothing. An emptied address still gives
  // "ASR_", unlike an address with other characters in it.
  const std::vector<command_case> cases = {
      {true, 0, 0, "20", "ASR_20"},   {true, 1, 0, "21", "ASA_21"},    {true, 2, 0, "22", "ASB_22"},
      {false, 1, 0, "7", "AS_7"},     {true, 0, 1, "19200", "BR_19200"}, {true, 2, 2, "OD", "PS_OD"},
      {true, 0, 4, "LK", "LM_LK"},    {true, 1, 5, "ON", "RFJ_ON"},    {true, 2, 6, "INDEP", "RSW_INDEP"},
      {true, 1, 7, "OFF", "LFE_OFF"}, {true, 1, 8, "ON", "LPE_ON"},    {true, 1, 9, "CAL", "CLNA_"},
      {true, 2, 10, "NO", ""},        {true, 2, 11, "ON", "XFE_ON"},   {true, 0, 0, "", "ASR_"},
      {true, 1, 3, "NO", ""},
  };
  for (const command_case& c : cases) {
    page_run r(screens::page_id::comm_util, c.redundant);
    r.set(c.unit, c.field, "old", c.value);
    EXPECT_EQ(r.command(), c.command) << "unit " << c.unit << " field " << c.field;
    // The helper copies the frame's flag into the link, so this checks that none of these commands
    // asks for the long timeout.
    EXPECT_FALSE(r.m.link.long_timeout);
  }
}

TEST(CommCommands, NonDigitAddressSendsNoCommandAndKeepsTheOldAddress) {
  // A letter, a blank between digits and a sign: "-5" would pass as a number, so digits are what
  // counts.
  for (const char* typed : {"1A", "2 3", "-5"}) {
    page_run r(screens::page_id::comm_util, true);
    r.set(state::switch_unit, state::comm_address, "10", typed);
    EXPECT_EQ(r.command(), "") << typed;
    EXPECT_EQ(r.entry(0, 0).value, "10") << typed;
  }
}

// YES starts the communication search (the simulation tests run it on the device model).
TEST(CommCommands, AcquireCommNoIsPutBackAndSendsNoCommand) {
  page_run r(screens::page_id::comm_util, true);
  r.set(state::unit_a, state::comm_acquire, "NO ", "NO");
  EXPECT_EQ(r.command(), "");
  // The blank at the end tells the restored text from the "NO" that was stored before Enter.
  EXPECT_EQ(r.entry(1, 3).value, "NO ");
}

TEST(PreselectCommands, ProgAndClrMarkThePreselectAsTheyGoOut) {
  page_run r(screens::page_id::preselect, true);
  // A reference into the device state: the marks change while the command is made, before there is
  // an answer.
  auto& programmed = r.m.devices.units[state::unit_b].preset_programmed;
  programmed = {true, false, false};
  r.set(state::unit_b, 12, "NO  ", "PROG");
  // Cleared first, so that the true below must come from this command.
  r.m.link.long_timeout = false;
  EXPECT_EQ(r.command(), "PGM_3");
  EXPECT_TRUE(r.m.link.long_timeout);
  // Field 12 is pre-select 3, at index 2; the mark of the first one stays.
  EXPECT_EQ(programmed, (std::array<bool, 3>{true, false, true}));

  r.set(state::unit_b, 0, "NO  ", "CLR");
  EXPECT_EQ(r.command(), "CPGM_1");
  EXPECT_EQ(programmed, (std::array<bool, 3>{false, false, true}));

  r.set(state::unit_b, 6, "NO  ", "NO");
  EXPECT_EQ(r.command(), "");
  // NO sends nothing and leaves the marks alone, yet the frame still carries the long timeout,
  // since the helper takes the flag over from an empty command too.
  EXPECT_TRUE(r.m.link.long_timeout);
  EXPECT_EQ(programmed, (std::array<bool, 3>{false, false, true}));
}

struct verdict_case {
  bool redundant;
  int unit;
  int field;
  std::string value;
  bool stored;
  int user_addr;  // afterwards; it starts at 20
};

TEST(CommAnswers, AddressFollowsOnlyTheDeviceThePcCallsTheInstallationBy) {
  constexpr bool store = true;
  constexpr bool refuse = false;
  // Taking a value and following it are separate: units A and B store their new address while
  // user_addr stays at 20. The refused ones fail on a letter, on no digits at all and on a fourth
  // digit.
  const std::vector<verdict_case> cases = {
      {true, 0, 0, "30", store, 30},     // the switch unit
      {true, 1, 0, "10", store, 20},     // unit A behind the switch keeps user_addr on the switch
      {true, 2, 0, "44", store, 20},
      {false, 1, 0, "7", store, 7},      // the single transceiver
      {true, 0, 0, "1A", refuse, 20},    // no frame can be addressed with that
      {true, 0, 0, "", refuse, 20},
      {true, 0, 0, "2550", refuse, 20},  // wider than the field
  };
  for (const verdict_case& c : cases) {
    page_run r(screens::page_id::comm_util, c.redundant);
    r.m.config.setup.user_addr = 20;
    // Old and new text are the same, so the outcome depends on the answer alone.
    r.set(c.unit, c.field, "20", "20");
    EXPECT_EQ(r.answer(c.value), c.stored) << c.value;
    EXPECT_EQ(r.m.config.setup.user_addr, c.user_addr) << "unit " << c.unit << " " << c.value;
  }
}

// The steps build on each other: unit B stays locked from the first answer until EN is confirmed,
// and the RSW answers in between are judged under that lock.
TEST(CommAnswers, LockCalibrationAndSwitchesOfALockedUnit) {
  page_run r(screens::page_id::comm_util, true);
  r.set(state::unit_b, state::comm_lock, "EN", "LK");
  EXPECT_TRUE(r.answer("LK"));
  EXPECT_TRUE(r.m.devices.units[state::unit_b].locked);
  EXPECT_FALSE(r.m.devices.units[state::unit_a].locked);

  r.set(state::unit_b, state::comm_rsw, "DEP  ", "INDEP");
  EXPECT_FALSE(r.answer("INDEP")) << "a locked unit's RSW is not taken";
  r.set(state::unit_a, state::comm_rsw, "DEP  ", "INDEP");
  EXPECT_TRUE(r.answer("INDEP")) << "unit A is not locked";

  r.set(state::unit_b, state::comm_lock, "LK", "EN");
  // The lock field itself must be taken from a locked unit, or it could not be unlocked again.
  EXPECT_TRUE(r.answer("EN"));
  EXPECT_FALSE(r.m.devices.units[state::unit_b].locked);

  r.set(state::unit_a, state::comm_clna, "NO ", "CAL");
  std::string value = "";
  // Asked directly and not through answer(), because the rewritten value is what is checked. The
  // empty answer fits the command, which goes out as "CLNA_" with nothing after it.
  EXPECT_TRUE(r.confirms(value));
  EXPECT_EQ(value, "NO ") << "a calibration is a one-off: the field shows NO again";
}

TEST(PreselectAnswers, AcceptedCommandShowsNoAndPollsTheUnitNext) {
  page_run r(screens::page_id::preselect, true);
  // A value of its own, so that poll_tick showing 16 afterwards can be traced to unit B's window.
  r.m.sched.window_b_start = 16;
  r.set(state::unit_b, 6, "NO  ", "PROG");
  EXPECT_TRUE(r.answer("2"));
  // The device answers with "2", but the field goes back to NO: the answer confirms a deed and is
  // not a value to show.
  EXPECT_EQ(r.entry(2, 6).value, "NO  ");
  EXPECT_EQ(r.shown(4), "NO  ");
  EXPECT_EQ(r.m.screen().cell(13, 66).colour, r.m.colours.field_colour);
  EXPECT_EQ(r.cursor(), (platform::TextPosition{13, 66}));
  EXPECT_EQ(r.m.sched.poll_tick, 16);
  // Unit B alone is marked as not yet polled, and the tick stands at the start of its window, so
  // its new state is read next.
  EXPECT_EQ(r.m.sched.polled, (std::array<bool, 3>{true, true, false}));

  r.set(state::unit_a, 0, "NO  ", "CLR");
  EXPECT_FALSE(r.answer("?2 OUT OF RANGE"));
  EXPECT_EQ(r.entry(1, 0).value, "CLR") << "the page leaves a refused field to the refusal";
}

}  // namespace
}  // namespace tarvok::input
