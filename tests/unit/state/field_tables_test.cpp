/*
 * Checks the initial status, pre-select and comm tables that make_device_state builds: labels,
 * placeholder texts, length limits, rows and columns. entry_of gives the three tables one access
 * path, so a single list of expected entries can sample them all. A second test walks the complete
 * tables for their starting flags and for placeholders that fit the length limit.
 */
#include "state/field_tables.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvok::state {
namespace {

enum class table { status, preselect, comm };

// Returns a reference into s, which must outlive it. The comm case breaks out to the final return,
// so control cannot run off the end of the function.
const field_entry& entry_of(const device_state& s, table t, int unit, int field) {
  switch (t) {
    case table::status:
      return s.status_fields[unit][field];
    case table::preselect:
      return s.preselect_fields[unit][field];
    case table::comm:
      break;
  }
  return s.comm_fields[unit][field];
}

// Label and text must match to the last space, as in "UCF = " for unit A against "UCF= " for unit
// B.
struct expected_entry {
  table t;
  int unit;
  int field;
  std::string label;
  std::string text;
  int max_len;
  int row;
  int col;
};

// Pre-select fields come in groups of six, each seven rows below the last: UCF is field 1 in row
// 8, so in the third group it is field 2 * 6 + 1 = 13 in row 8 + 2 * 7 = 22. Unit B's status and
// pre-select columns lie 26 to the right of unit A's, 34 becoming 60. Switch unit entries such as
// pre-select 0 and comm 5 have row and column 0.
TEST(StateFieldTables, EntriesMatchTheLayout) {
  const std::vector<expected_entry> cases = {
      {table::status, switch_unit, 0, "ULS = ", "X  ", 3, 7, 10},
      {table::status, switch_unit, 3, "DLM = ", "XXXX", 4, 10, 10},
      {table::status, switch_unit, 5, "ASB = ", "XXX", 3, 12, 10},
      {table::status, switch_unit, 8, " 5V = ", "X.X", 4, 19, 10},
      {table::status, switch_unit, 9, "32V = ", "XX.X", 4, 20, 10},
      {table::status, switch_unit, 10, "XVA = ", "XXX", 3, 7, 23},
      {table::status, switch_unit, 19, "DLS = ", "XXX", 3, 16, 23},
      {table::status, unit_a, 0, "UCF = ", "XXXXX.XXX", 9, 7, 34},
      {table::status, unit_b, 0, "UCF= ", "XXXXX.XXX", 9, 7, 60},
      {table::status, unit_a, 1, " RF = ", "XXX", 3, 8, 34},
      {table::status, unit_b, 4, "DCA = ", "XX.X", 4, 11, 60},
      {table::status, unit_a, 5, "SEL = ", "XXXX", 4, 12, 34},
      {table::status, unit_a, 6, "UCT = ", "+XX", 3, 17, 35},
      {table::status, unit_b, 7, "DCT = ", "+XX", 3, 18, 61},
      {table::status, unit_a, 8, "RST = ", "XXX", 3, 7, 49},
      {table::status, unit_b, 13, "HPA = ", "XXX", 3, 12, 75},
      {table::status, unit_b, 19, "DCM = ", "XXX", 3, 18, 75},
      {table::preselect, switch_unit, 0, " ", "X", 1, 0, 0},
      {table::preselect, switch_unit, 17, " ", "X", 1, 0, 0},
      {table::preselect, unit_a, 0, "PROG/CLR = ", "NO  ", 4, 6, 40},
      {table::preselect, unit_a, 1, "UCF =", "XXXXX.XXX", 9, 8, 34},
      {table::preselect, unit_a, 2, "DCF =", "XXXXX.XXX", 9, 9, 34},
      {table::preselect, unit_a, 3, "      ", "   ", 3, 7, 50},
      {table::preselect, unit_a, 10, "UCA =", "XX.X", 4, 15, 50},
      {table::preselect, unit_a, 17, "DCA =", "XX.X", 4, 23, 50},
      {table::preselect, unit_b, 6, "PROG/CLR = ", "NO  ", 4, 13, 66},
      {table::preselect, unit_b, 13, "UCF =", "XXXXX.XXX", 9, 22, 60},
      {table::preselect, unit_b, 15, "      ", "   ", 3, 21, 76},
      {table::comm, switch_unit, 0, "Address   = ", "X  ", 3, 6, 18},
      {table::comm, unit_a, 0, "Address   = ", "XX ", 3, 6, 44},
      {table::comm, unit_b, 0, "Address   = ", "XXX", 3, 6, 71},
      {table::comm, switch_unit, 1, "Baud Rate = ", "XXXX ", 5, 7, 18},
      {table::comm, unit_b, 2, "Parity    = ", "XX", 2, 8, 71},
      {table::comm, unit_a, 3, "Acquire Comm? = ", "NO ", 3, 10, 46},
      {table::comm, switch_unit, 4, "LOCK = ", "XX", 2, 15, 17},
      {table::comm, unit_b, 4, "LOCK = ", "XX", 2, 15, 70},
      {table::comm, unit_a, 5, " RFJ = ", "XXX", 3, 17, 43},
      {table::comm, unit_b, 6, " RSW = ", "XXX  ", 5, 18, 70},
      {table::comm, unit_a, 8, " LPE = ", "XXX", 3, 20, 43},
      {table::comm, unit_b, 10, "CHPA = ", "NO ", 3, 22, 70},
      {table::comm, unit_a, 11, " XFE = ", "XXX", 3, 23, 43},
      {table::comm, switch_unit, 5, "", "", 0, 0, 0},
      {table::comm, switch_unit, 11, "", "", 0, 0, 0},
  };
  const device_state s = make_device_state();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "table " << static_cast<int>(c.t) << " unit " << c.unit << " field " << c.field);
    const field_entry& e = entry_of(s, c.t, c.unit, c.field);
    EXPECT_EQ(e.label, c.label);
    EXPECT_EQ(e.value, c.text);
    EXPECT_EQ(e.max_len, c.max_len);
    EXPECT_EQ(e.row, c.row);
    EXPECT_EQ(e.col, c.col);
  }
}

// A template, so the tables need not share one row type. An entry with max_len 0 passes only with
// an empty text.
template <typename Rows>
void expect_fresh_and_fitting(const Rows& rows) {
  for (const auto& row : rows) {
    for (const auto& e : row) {
      EXPECT_FALSE(e.shown);
      EXPECT_FALSE(e.fault_latch);
      EXPECT_LE(static_cast<int>(e.value.size()), e.max_len) << e.label << e.value;
    }
  }
}

// Decoders later clear shown when they change a text, and an equipment answer that is taken clears
// no_comm, so a new state has to start with nothing shown and no unit in contact.
TEST(StateFieldTables, EveryEntryStartsUnshownUnlatchedAndFitsItsBuffer) {
  const device_state s = make_device_state();
  expect_fresh_and_fitting(s.status_fields);
  expect_fresh_and_fitting(s.preselect_fields);
  expect_fresh_and_fitting(s.comm_fields);
  for (const auto& u : s.units) {
    EXPECT_TRUE(u.no_comm);
    EXPECT_FALSE(u.locked);
  }
}

}  // namespace
}  // namespace tarvok::state
