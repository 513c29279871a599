// The status screen as an operator sees it, fed by the device model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulated_monitor.h"
#include "state/field_tables.h"

namespace tarvok::testing {
namespace {

// The colour is a pointer to a member of colour_set, so a table row names a role and the number is
// looked up in the running program's own set. Trailing spaces in the text are part of the
// expectation: "A   " also requires the three cells after the letter to be blank.
struct shown_value {
  int row;
  int col;
  std::string text;
  int screens::colour_set::*colour;
};

using screens::colour_set;

// Unlike a fixture that builds its monitor at once, this one leaves t empty until start(), because
// the options are needed to construct it. Commands and reads are therefore possible only after
// start().
class LiveStatus : public ::testing::Test {
 protected:
  void start(monitor_options options = {}) {
    t = std::make_unique<simulated_monitor>(options);
    ASSERT_FALSE(t->start().has_value()) << t->errors();
  }
  // Resolves a role against the colours in force, for comparison with colour_at().
  int colour(int colour_set::*role) const { return t->program().colours.*role; }
  int lines_of(const char* file) const {
    const std::string text = t->read_file(file);
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  }
  std::unique_ptr<simulated_monitor> t;
};

TEST_F(LiveStatus, FirstCycleShowsEveryValueInItsPlaceAndColour) {
  start();
  // One polling cycle lasts 12 s, so after 12.5 s the switch unit and both units have each been
  // asked once.
  t->run_for(12.5);
  const std::vector<shown_value> expected{
      {7, 10, "A   ", &colour_set::field_colour},      {8, 10, "AUTO", &colour_set::field_colour},
      {9, 10, "A   ", &colour_set::field_colour},      {10, 10, "AUTO", &colour_set::field_colour},
      {11, 10, "11  ", &colour_set::field_colour},     {12, 10, "12  ", &colour_set::field_colour},
      {17, 10, "14.3 V", &colour_set::text_colour},    {18, 10, "14.3 V", &colour_set::text_colour},
      {19, 10, "5.0 V", &colour_set::text_colour},     {20, 10, "31.9 V", &colour_set::text_colour},
      {7, 23, "OK ", &colour_set::text_colour},        {16, 23, "OK ", &colour_set::text_colour},
      {7, 34, "14250.000", &colour_set::field_colour}, {8, 34, "ON", &colour_set::field_colour},
      {9, 34, "10.5", &colour_set::field_colour},      {10, 34, "11950.000", &colour_set::field_colour},
      {11, 34, "5.0", &colour_set::field_colour},      {12, 34, "1", &colour_set::field_colour},
      {17, 35, "38 C", &colour_set::text_colour},      {18, 35, "35 C", &colour_set::text_colour},
      {7, 49, "OK ", &colour_set::text_colour},        {18, 49, "OK ", &colour_set::text_colour},
      {7, 60, "14250.000", &colour_set::field_colour}, {17, 61, "38 C", &colour_set::text_colour},
      {18, 75, "OK ", &colour_set::text_colour},
  };
  for (const shown_value& v : expected) {
    SCOPED_TRACE("(" + std::to_string(v.row) + ", " + std::to_string(v.col) + ")");
    EXPECT_EQ(t->text_at(v.row, v.col, static_cast<int>(v.text.size())), v.text);
    // Only the first cell of the value is checked for its colour.
    EXPECT_EQ(t->colour_at(v.row, v.col), colour(v.colour));
  }
  EXPECT_EQ(t->text_at(2, 7, 12), "CPX-880 V1.0");
  EXPECT_EQ(t->text_at(2, 29, 22), "UNIT A: MVX-7700 V2.10");
  EXPECT_EQ(t->text_at(2, 55, 22), "UNIT B: MVX-7700 V2.10");
}

// Follows one fault through its life: FLT while it lasts, OK* once it has gone, and OK only after
// F6. The history must stay at one line throughout, since neither the repeated polls, the clearing
// nor the reset is a new fault.
TEST_F(LiveStatus, NewFaultShowsAndIsLoggedOnce) {
  start();
  t->run_for(12.5);
  t->control("fault A HPA on");
  t->run_for(12);
  EXPECT_EQ(t->text_at(12, 49, 3), "FLT");
  EXPECT_EQ(t->colour_at(12, 49), colour(&colour_set::fault_colour));
  ASSERT_EQ(lines_of("tarvok.flt"), 1);
  const std::string log = t->read_file("tarvok.flt");
  // The time is copied from the log itself: the date takes 8 characters and the tab one, so it
  // starts at offset 9 and is 8 long. Everything else must match exactly.
  EXPECT_EQ(log, "12/22/26\t" + log.substr(9, 8) + "\tUnit A\tHPA:  High Power Amplifier fault\n");

  t->run_for(24);  // the fault lasts: nothing more is logged
  EXPECT_EQ(lines_of("tarvok.flt"), 1);

  t->control("fault A HPA off");
  t->run_for(12);
  EXPECT_EQ(t->text_at(12, 49, 3), "OK*");
  t->run_for(12);
  EXPECT_EQ(t->text_at(12, 49, 3), "OK*");  // latched until F6

  t->press_function_key(6);
  t->run_for(1);
  EXPECT_EQ(t->text_at(12, 49, 3), "OK ");
  EXPECT_EQ(lines_of("tarvok.flt"), 1);
}

// The fault is set before the first poll, and 4 s are enough for the switch unit's turn, which
// comes first in the cycle.
TEST_F(LiveStatus, SwitchUnitFaultIsRecordedForTheCpx) {
  start();
  t->control("fault S XVB on");
  t->run_for(4);
  EXPECT_EQ(t->text_at(8, 23, 3), "FLT");
  EXPECT_NE(t->read_file("tarvok.flt").find("\tCPX\tXVB:  Input Power Unit B\n"), std::string::npos);
}

// Covers both kinds of item, a fault state (HPA) and a measured value (UCT). Each must take the
// heading colour in place of its usual one.
TEST_F(LiveStatus, NotAvailableItemsShowInTheHeadingColour) {
  start();
  t->control("na A HPA on");
  t->control("na A UCT on");
  t->run_for(12.5);
  EXPECT_EQ(t->text_at(12, 49, 3), "N/A");
  EXPECT_EQ(t->colour_at(12, 49), colour(&colour_set::heading_colour));
  EXPECT_EQ(t->text_at(17, 35, 5), "N/A  ");
  EXPECT_EQ(t->colour_at(17, 35), colour(&colour_set::heading_colour));
}

TEST_F(LiveStatus, ChangedValueIsRedrawnWithoutStaleCharacters) {
  start();
  t->run_for(12.5);
  t->control("na A UCF on");
  t->run_for(12);
  // "14250.000" fills nine cells and "N/A" only three, so six blanks have to follow. Without them
  // the field would read "N/A50.000".
  EXPECT_EQ(t->text_at(7, 34, 9), "N/A      ");
  EXPECT_EQ(t->colour_at(7, 34), colour(&colour_set::heading_colour));
}

// The file is compared before and after stop(), so leaving the program may neither add, drop nor
// reword a record.
TEST_F(LiveStatus, FaultHistorySurvivesARestart) {
  start();
  t->control("fault B LNA on");
  t->run_for(12.5);
  const std::string logged = t->read_file("tarvok.flt");
  ASSERT_NE(logged.find("Unit B\tLNA:  Low Noise Amplifier fault"), std::string::npos);
  EXPECT_EQ(t->stop(), 0);
  EXPECT_EQ(t->read_file("tarvok.flt"), logged);
}

TEST_F(LiveStatus, AnswerForAnotherScreenIsDropped) {
  start();
  t->run_for(12.5);
  t->control("set A UCA 20.0");
  // Unit A's PACOS goes out at about 16 s; pretend the screen changed meanwhile.
  t->run_until(t->main_loop_start() + std::chrono::milliseconds(16020));
  // Makes sure the PACOS request is the current one at 16.02 s. If the timing moved, the change of
  // request_screen below would hit another request and the test would show nothing.
  ASSERT_EQ(t->program().link.request_type, link::request::unit_a_pacos);
  t->program().sched.request_screen = screens::page_id::preselect;
  t->run_for(0.3);
  // Row 1 is unit A and field 2 its UCA value. It keeps the old 10.5 although the answer carried
  // 20.0, because the request no longer belongs to the status screen.
  EXPECT_EQ(t->program().devices.status_fields[1][2].value, "10.5");
  t->program().sched.request_screen = screens::page_id::status;
  // The next PACOS to unit A is due at about 28 s and this run ends at about 28.3 s, by which time
  // the new value has been accepted.
  t->run_for(12);
  EXPECT_EQ(t->text_at(9, 34, 4), "20.0");
}

// The once-read LM_ of every device fills that device's LOCK field and its
// locked flag, and no other comm/util field.
TEST_F(LiveStatus, LockAnswersFillTheLockFieldOfTheirOwnDevice) {
  // Unit A is left unlocked on purpose: with LK, EN, LK expected, an answer filed under a
  // neighbouring unit would show.
  start();
  t->control("lock S");
  t->control("lock B");
  // A copy taken before any polling, so the loop can demand that the fields other than LOCK still
  // hold their starting values.
  const auto before = t->program().devices.comm_fields;
  t->run_for(12.5);
  const state::device_state& d = t->program().devices;
  const char* expected[] = {"LK", "EN", "LK"};
  for (int unit = 0; unit < state::unit_count; ++unit) {
    SCOPED_TRACE("unit " + std::to_string(unit));
    for (int field = 0; field < static_cast<int>(before[unit].size()); ++field) {
      // Address, baud rate and parity of the units come with the switch unit's PACOS.
      if (field <= state::comm_parity) continue;
      const std::string want = field == state::comm_lock ? expected[unit] : before[unit][field].value;
      EXPECT_EQ(d.comm_fields[unit][field].value, want) << "field " << field;
    }
    EXPECT_EQ(d.units[unit].locked, unit != state::unit_a);
  }
  // The switch unit's own settings stay as configured.
  EXPECT_EQ(d.comm_fields[state::switch_unit][state::comm_address].value, "10");
  // The expected value comes from the copy and not from a literal, so the check holds whatever
  // rate was configured.
  EXPECT_EQ(d.comm_fields[state::switch_unit][state::comm_baud_rate].value, before[0][state::comm_baud_rate].value);
  EXPECT_EQ(d.comm_fields[state::switch_unit][state::comm_parity].value, before[0][state::comm_parity].value);
}

// The side boxes must carry their fixed texts, and the places where the switch unit's and unit B's
// values would stand must stay blank, while the middle box shows live values as in the redundant
// layout.
TEST_F(LiveStatus, SingleConfigurationDrawsOnlyTheMiddleBox) {
  monitor_options options = single_system();
  start(options);
  t->run_for(5);
  EXPECT_EQ(t->text_at(1, 18, 45), "SINGLE MVX-7700 CONFIGURATION - STATUS SCREEN");
  EXPECT_EQ(t->text_at(2, 7, 12), "  Not In Use");
  EXPECT_EQ(t->text_at(11, 8, 14), "  REDUNDANT   ");
  EXPECT_EQ(t->text_at(13, 8, 14), "CONTROLLER NOT");
  EXPECT_EQ(t->text_at(12, 59, 16), "MVX-7700, UNIT B");
  EXPECT_EQ(t->text_at(7, 34, 9), "14250.000");
  EXPECT_EQ(t->text_at(7, 10, 3), "   ");  // no switch unit values
  EXPECT_EQ(t->text_at(7, 60, 3), "   ");  // no unit B values
}

// After the damaged exchange the run goes on for two cycles of 12 s. The checks then take values
// of the switch unit and of unit A, since leftover characters from the unfinished answer could
// spoil whichever was read next.
TEST_F(LiveStatus, AnswerWithoutEndIsDroppedAtItsTimeout) {
  start();
  t->run_for(12.5);
  t->control("nobracket");
  t->run_for(12);
  // Whatever went unanswered, the following answers still decode correctly.
  t->run_for(12);
  EXPECT_EQ(t->text_at(17, 10, 6), "14.3 V");
  EXPECT_EQ(t->text_at(7, 34, 9), "14250.000");
  EXPECT_EQ(t->text_at(2, 37, 14), "MVX-7700 V2.10");
}

// Here the trouble is an answer that is too long, not one without an end. Again two cycles follow
// before values from two devices are compared with those of a normal first cycle.
TEST_F(LiveStatus, OverlongAnswerLeavesTheLinkWorking) {
  start();
  t->run_for(12.5);
  t->control("overlong 400");
  t->run_for(24);
  EXPECT_EQ(t->text_at(7, 34, 9), "14250.000");
  EXPECT_EQ(t->text_at(17, 10, 6), "14.3 V");
}

}  // namespace
}  // namespace tarvok::testing
