// The pre-select and comm/util pages as an operator sees them, fed by the
// device model: what they poll and what they show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulated_monitor.h"

namespace tarvok::testing {
namespace {

using screens::colour_set;

// Expected text at a screen position. The colour is a pointer to a member of colour_set, so a test
// names the role and expect_shown looks up the running program's value for it.
struct shown_value {
  int row;
  int col;
  std::string text;
  int colour_set::*colour;
};

// Tests call start() first, since it creates the monitor, and then open_page(), which sets the
// moment that frames_after_opening() counts from.
class SetupPages : public ::testing::Test {
 protected:
  void start(monitor_options options = {}) {
    t = std::make_unique<simulated_monitor>(options);
    ASSERT_FALSE(t->start().has_value()) << t->errors();
  }
  // Opens page F`n` once the status page has read every device.
  void open_page(int n, double seconds) {
    t->run_for(12.5);
    // Taken before the key is pressed, so a frame sent as soon as the page opens is counted too.
    opened = t->now();
    t->press_function_key(n);
    t->run_for(seconds);
  }
  // Covers the time from `opened` up to the present, so the result grows with each further
  // run_for.
  std::vector<std::string> frames_after_opening() const {
    std::vector<std::string> texts;
    for (const wire_frame& f : t->frames_since(opened)) texts.push_back(f.text);
    return texts;
  }
  // The width compared is that of the expected text, so trailing blanks count: "NO  " also proves
  // that nothing is left over in the two cells after it. Colour is checked at the first cell
  // alone.
  void expect_shown(const std::vector<shown_value>& values) const {
    for (const shown_value& v : values) {
      SCOPED_TRACE("(" + std::to_string(v.row) + ", " + std::to_string(v.col) + ")");
      EXPECT_EQ(t->text_at(v.row, v.col, static_cast<int>(v.text.size())), v.text);
      EXPECT_EQ(t->colour_at(v.row, v.col), t->program().colours.*v.colour);
    }
  }
  std::unique_ptr<simulated_monitor> t;
  platform::Time opened{0};
};

TEST_F(SetupPages, PreselectPageReadsBothTransceiversAndShowsTheirSets) {
  start();
  open_page(2, 9);
  // The poll cycle starts again; the switch unit has no turn on this page.
  EXPECT_EQ(frames_after_opening(), (std::vector<std::string>{"<11/SEL_\r", "<12/SEL_\r", "<11/SEL_\r"}));
  // The new page's first poll must not wait out the pause of the round that the status page had
  // begun.
  EXPECT_LT(seconds_between(opened, t->frames_since(opened).front().start), 0.6);
  EXPECT_EQ(t->text_at(1, 18, 43), "REDUNDANT CONFIGURATION - PRE-SELECT SCREEN");
  expect_shown({
      {6, 40, "NO  ", &colour_set::field_colour},        {8, 34, "14250.000", &colour_set::text_colour},
      {9, 34, "11950.000", &colour_set::text_colour},    {8, 50, "10.5", &colour_set::text_colour},
      {9, 50, "5.0", &colour_set::text_colour},          {22, 34, "14125.000", &colour_set::text_colour},
      {23, 50, "6.5", &colour_set::text_colour},         {8, 60, "14250.000", &colour_set::text_colour},
      {22, 76, "12.0", &colour_set::text_colour},
  });
  // Pre-select 2 is empty in both units.
  EXPECT_EQ(t->text_at(15, 28, 26), "UCF =           UCA =     ");
  EXPECT_EQ(t->text_at(16, 54, 26), "DCF =           DCA =     ");
  EXPECT_EQ(t->text_at(2, 29, 22), "UNIT A: MVX-7700 V2.10");
  // Unit A's turn has come round again: its marker, and none for the switch unit.
  EXPECT_EQ(t->text_at(24, 35, 9), "*Polling*");
  EXPECT_EQ(t->text_at(24, 61, 9), "         ");
  EXPECT_EQ(t->text_at(24, 9, 9), "         ");
  // With no switch unit fields on this page, the selection starts at unit A's first PROG/CLR
  // field.
  EXPECT_EQ(t->program().pos.selected_unit, state::unit_a);
  EXPECT_EQ(t->screen().cursor_absolute(), (platform::TextPosition{6, 40}));
}

TEST_F(SetupPages, PreselectChangesAtTheUnitAreRedrawn) {
  start();
  open_page(2, 9);
  t->control("set B UCF 12000.125");
  // PGM 2 stores unit B's current settings as pre-select 2, so the new UCF turns up on row 15
  // while pre-select 1 on row 8 keeps 14250.000.
  t->control("set B PGM 2");
  t->control("set A CPGM 1");
  // Time for the SEL_ polls to come round to both units again.
  t->run_for(8);
  EXPECT_EQ(t->text_at(15, 60, 9), "12000.125");
  EXPECT_EQ(t->text_at(8, 60, 9), "14250.000");
  // Ten blanks where the frequency stood, then the label, then five blanks for the UCA value:
  // clearing a set wipes its values and leaves the labels.
  EXPECT_EQ(t->text_at(8, 34, 20), "          UCA =     ");  // unit A's first set cleared
}

TEST_F(SetupPages, CommPageReadsEverySettingOfEveryDevice) {
  start();
  open_page(3, 12.5);
  const std::vector<std::string> frames = frames_after_opening();
  // Four settings for the switch unit and nine for each transceiver, 22 frames in all. The address
  // is read with ASR_ from the switch unit but with AS_ from the transceivers.
  const std::vector<std::string> expected{
      "<10/ASR_\r", "<10/BR_\r",  "<10/PS_\r",  "<10/LM_\r",  "<11/AS_\r",  "<11/BR_\r",  "<11/PS_\r",
      "<11/LM_\r",  "<11/RFJ_\r", "<11/RSW_\r", "<11/LFE_\r", "<11/LPE_\r", "<11/XFE_\r", "<12/AS_\r",
      "<12/BR_\r",  "<12/PS_\r",  "<12/LM_\r",  "<12/RFJ_\r", "<12/RSW_\r", "<12/LFE_\r", "<12/LPE_\r",
      "<12/XFE_\r"};
  // The next round may already have begun, so only the first 22 frames are compared. This check
  // has to be an ASSERT, because begin() + 22 must not run past the end.
  ASSERT_GE(frames.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(frames.begin(), frames.begin() + static_cast<long>(expected.size())), expected);
  EXPECT_EQ(t->text_at(1, 19, 42), "REDUNDANT CONFIGURATION - COMM/UTIL SCREEN");
  expect_shown({
      {6, 18, "10   ", &colour_set::field_colour}, {7, 18, "9600 ", &colour_set::field_colour},
      {8, 18, "EV", &colour_set::field_colour},    {10, 20, "NO ", &colour_set::field_colour},
      {15, 17, "EN", &colour_set::field_colour},   {6, 44, "11", &colour_set::field_colour},
      {7, 44, "9600", &colour_set::field_colour},  {17, 43, "OFF", &colour_set::field_colour},
      {18, 43, "DEP  ", &colour_set::field_colour}, {19, 43, "ON ", &colour_set::field_colour},
      {20, 43, "ON ", &colour_set::field_colour},  {21, 43, "NO ", &colour_set::field_colour},
      {23, 43, "OFF", &colour_set::field_colour},  {6, 71, "12", &colour_set::field_colour},
      {18, 70, "DEP  ", &colour_set::field_colour}, {23, 70, "OFF", &colour_set::field_colour},
  });
  // Unlike the pre-select page, this one starts at the switch unit.
  EXPECT_EQ(t->program().pos.selected_unit, state::switch_unit);
  EXPECT_EQ(t->screen().cursor_absolute(), (platform::TextPosition{6, 18}));
}

TEST_F(SetupPages, CommPageShowsAMissingOptionAndALockInPlace) {
  start();
  open_page(3, 12.5);
  // Makes unit A answer that it lacks LFE. The page then shows N/A in the heading colour instead
  // of the field colour.
  t->control("na A LFE on");
  t->control("set B RSW INDEP");
  t->control("set S LM LK");
  t->run_for(12);
  expect_shown({
      {19, 43, "N/A", &colour_set::heading_colour},
      {18, 70, "INDEP", &colour_set::field_colour},
      {15, 17, "LK", &colour_set::field_colour},
  });
  // Reading LK does more than change the text on row 15: it also sets the unit's locked flag.
  EXPECT_TRUE(t->program().devices.units[state::switch_unit].locked);
}

TEST_F(SetupPages, SingleTransceiverPagesPollAndShowOnlyUnitA) {
  start(single_system());
  open_page(3, 12.5);
  // The slash is part of the prefix, so "<1/" does not match frames to 10, 11 or 12.
  for (const std::string& frame : frames_after_opening()) EXPECT_EQ(frame.rfind("<1/", 0), 0u) << frame;
  expect_shown({
      {6, 44, "1  ", &colour_set::field_colour},
      {7, 44, "9600 ", &colour_set::field_colour},
      {11, 8, "  REDUNDANT   ", &colour_set::heading_colour},
  });
  // The switch unit's address field stays blank, and the cursor starts at unit A's address
  // instead.
  EXPECT_EQ(t->text_at(6, 18, 5), "     ");
  EXPECT_EQ(t->screen().cursor_absolute(), (platform::TextPosition{6, 44}));

  t->press_function_key(2);
  t->run_for(12.5);
  EXPECT_EQ(t->text_at(8, 34, 9), "14250.000");
  // Unit B's values stay blank although its heading on row 12 is still drawn.
  EXPECT_EQ(t->text_at(8, 60, 9), "         ");
  EXPECT_EQ(t->text_at(12, 59, 16), "MVX-7700, UNIT B");
}

TEST_F(SetupPages, BackToTheStatusPageDrawsItWhole) {
  start();
  open_page(3, 4);
  t->press_function_key(1);
  // Half a second is far short of the 12.5 s allowed for a full reading, so the page is expected
  // to draw values it already holds.
  t->run_for(0.5);
  EXPECT_EQ(t->text_at(1, 20, 39), "REDUNDANT CONFIGURATION - STATUS SCREEN");
  EXPECT_EQ(t->text_at(7, 34, 9), "14250.000");
  EXPECT_EQ(t->text_at(17, 10, 6), "14.3 V");
}

}  // namespace
}  // namespace tarvok::testing
