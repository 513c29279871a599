/*
 * Checks the fault list as a ring closed by one sentinel: end() stands both before the first
 * record and after the last, so a walk in either direction starts from it and stops at it. The
 * fixture hands its tests a list of three records, while the record tests fill their own lists to
 * check storage, reuse of places and order. Two helper walks, one by next() and one by prev(),
 * turn a list into its fault texts for comparison.
 */
#include "faultlog/fault_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace tarvok::faultlog {
namespace {

fault_entry fault(const std::string& text) { return make_fault_entry("01/02/99", "12:00:00", "CPX", text); }

std::vector<std::string> faults_forward(const fault_list& list) {
  std::vector<std::string> texts;
  // next(end()) is the first record, or end() again when the list is empty, so an empty list gives
  // no texts.
  for (auto it = list.next(list.end()); it != list.end(); it = list.next(it)) texts.push_back(it->fault);
  return texts;
}

std::vector<std::string> faults_backward(const fault_list& list) {
  std::vector<std::string> texts;
  for (auto it = list.prev(list.end()); it != list.end(); it = list.prev(it)) texts.push_back(it->fault);
  return texts;
}

class FaultLogList : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* text : {"one", "two", "three"}) ASSERT_TRUE(list.append(fault(text)));
  }
  fault_list list;
};

TEST_F(FaultLogList, AppendsAfterTheTailAndWalksBothWaysThroughTheSentinel) {
  EXPECT_EQ(list.count(), 3u);
  EXPECT_EQ(list.tail()->fault, "three");
  EXPECT_EQ(faults_forward(list), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(faults_backward(list), (std::vector<std::string>{"three", "two", "one"}));
  // A step past either end lands on the sentinel first; it does not go straight round to the
  // record at the other end.
  EXPECT_EQ(list.next(list.tail()), list.end());
  EXPECT_EQ(list.prev(list.begin()), list.end());
}

TEST_F(FaultLogList, RemovingTheTailMakesItsPredecessorTheTail) {
  list.remove(list.tail());
  EXPECT_EQ(list.tail()->fault, "two");
  ASSERT_TRUE(list.append(fault("four")));
  EXPECT_EQ(faults_forward(list), (std::vector<std::string>{"one", "two", "four"}));
}

TEST_F(FaultLogList, RemovingAMiddleEntryKeepsTheOthersInOrder) {
  // remove() returns the place after the removed one, here "three" once "two" is gone, so a caller
  // can go on walking from it.
  const auto after = list.remove(list.next(list.begin()));
  EXPECT_EQ(after->fault, "three");
  EXPECT_EQ(faults_forward(list), (std::vector<std::string>{"one", "three"}));
  EXPECT_EQ(list.count(), 2u);
}

TEST_F(FaultLogList, TheSentinelIsNeverRemoved) {
  list.remove(list.end());
  EXPECT_EQ(list.count(), 3u);
}

TEST_F(FaultLogList, RemoveAllLeavesTheSentinelAlone) {
  list.remove_all();
  EXPECT_EQ(list.count(), 0u);
  EXPECT_EQ(list.tail(), list.end());
  EXPECT_EQ(list.next(list.end()), list.end());
  ASSERT_TRUE(list.append(fault("again")));
  EXPECT_EQ(list.tail()->fault, "again");
}

// Records are kept packed: the usual dates and times as digits, every other
// text once for all records. Whatever was given reads back as it was.
TEST(FaultLogRecords, EveryTextReadsBackAsGiven) {
  // The first three records have dates and times of the usual digit form, even 99/99/99, so the
  // digits need not make a real date. No text here exceeds the sizes of 8, 8, 7 and 33 characters,
  // so cutting plays no part in this test.
  const std::vector<fault_entry> given{
      {"12/24/26", "23:59:59", "Unit A", "HPA:  High Power Amplifier fault"},
      {"00/00/00", "00:00:00", "Unit B", "HPA:  High Power Amplifier fault"},
      {"99/99/99", "99:99:99", "CPX", "XVA:  Input Power Unit A"},
      {"1/2/99", "12:00", "", ""},                     // not of the usual form
      {"12:00:00", "12/24/26", "CPX", "swapped"},      // a time where the date goes
      {"12/24/2", "2:00:00", "Unit A", "one short"},
      {"ab/cd/ef", "1x:00:00", "Equipme", std::string(33, 'f')},
      {"", "", "Unit B", "HPA:  High Power Amplifier fault"},
  };
  fault_list list;
  for (const fault_entry& e : given) ASSERT_TRUE(list.append(e));
  EXPECT_EQ(std::vector<fault_entry>(list.begin(), list.end()), given);
  // Places of removed records are used again; the texts stay right.
  list.remove(list.next(list.begin()));
  // given[1] went first and given[0] goes now, so the list begins with given[2]. The record
  // appended next belongs at the end, even if it is stored in a freed place.
  list.remove(list.begin());
  ASSERT_TRUE(list.append(given[1]));
  std::vector<fault_entry> expected(given.begin() + 2, given.end());
  expected.push_back(given[1]);
  EXPECT_EQ(std::vector<fault_entry>(list.begin(), list.end()), expected);
  // After all are removed the texts are forgotten, and new ones are right.
  list.remove_all();
  ASSERT_TRUE(list.append(given[6]));
  ASSERT_TRUE(list.append(given[0]));
  EXPECT_EQ(std::vector<fault_entry>(list.begin(), list.end()), (std::vector<fault_entry>{given[6], given[0]}));
}

TEST(FaultLogRecords, ManyRecordsAcrossBlocksStayInOrderBothWays) {
  fault_list list;
  constexpr int count = 10000;
  for (int n = 0; n < count; ++n) ASSERT_TRUE(list.append(fault("fault " + std::to_string(n))));
  for (int n = 1; n < count; n += 2) {
    auto it = list.begin();
    // After the first round 0, 2, 3, 4 lead the list, so n = 3 gives position 2, which is "fault
    // 3".
    std::advance(it, n / 2 + 1);  // every second one, the earlier ones gone already
    list.remove(it);
  }
  // The 5000 new records have to follow "fault 9998", whatever places they are stored in.
  for (int n = 0; n < count / 2; ++n) ASSERT_TRUE(list.append(fault("again " + std::to_string(n))));
  std::vector<std::string> expected;
  for (int n = 0; n < count; n += 2) expected.push_back("fault " + std::to_string(n));
  for (int n = 0; n < count / 2; ++n) expected.push_back("again " + std::to_string(n));
  EXPECT_EQ(faults_forward(list), expected);
  std::reverse(expected.begin(), expected.end());
  EXPECT_EQ(faults_backward(list), expected);
}

// What the history file needs of the list: only records added since the last
// save can be added to it; after a removal it must be written whole.
TEST_F(FaultLogList, KnowsWhatChangedSinceTheLastSave) {
  EXPECT_EQ(list.unsaved_appends(), 3u);
  list.mark_saved();
  EXPECT_FALSE(list.changed());
  list.remove(list.end());
  EXPECT_FALSE(list.changed()) << "the sentinel is not removed";
  ASSERT_TRUE(list.append(fault("four")));
  EXPECT_EQ(list.unsaved_appends(), 1u);
  EXPECT_FALSE(list.removed_since_save());
  // "one" was already saved, so the file can no longer be brought up to date by adding at its end.
  list.remove(list.begin());
  EXPECT_TRUE(list.removed_since_save());
  list.mark_saved();
  // mark_saved() has just cleared the removal mark, so it is remove_all() that sets it again here.
  list.remove_all();
  EXPECT_TRUE(list.removed_since_save());
}

TEST(FaultLogEntry, MembersAreCutToTheirSizes) {
  // The cut is made at 8, 8, 7 and 33 characters without regard to meaning: 01/02/1999 becomes
  // 01/02/19, not 01/02/99.
  const fault_entry e = make_fault_entry("01/02/1999", "12:00:00.5", "Unit A and more",
                                         "HPA:  High Power Amplifier fault, and then some");
  EXPECT_EQ(e.date, "01/02/19");
  EXPECT_EQ(e.time, "12:00:00");
  EXPECT_EQ(e.equipment, "Unit A ");
  EXPECT_EQ(e.fault, "HPA:  High Power Amplifier fault,");
}

}  // namespace
}  // namespace tarvok::faultlog
