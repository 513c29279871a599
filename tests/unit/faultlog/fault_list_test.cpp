#include "faultlog/fault_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvok::faultlog {
namespace {

fault_entry fault(const std::string& text) { return make_fault_entry("01/02/99", "12:00:00", "CPX", text); }

std::vector<std::string> faults_forward(const fault_list& list) {
  std::vector<std::string> texts;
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

TEST(FaultLogEntry, MembersAreCutToTheirSizes) {
  const fault_entry e = make_fault_entry("01/02/1999", "12:00:00.5", "Unit A and more",
                                         "HPA:  High Power Amplifier fault, and then some");
  EXPECT_EQ(e.date, "01/02/19");
  EXPECT_EQ(e.time, "12:00:00");
  EXPECT_EQ(e.equipment, "Unit A ");
  EXPECT_EQ(e.fault, "HPA:  High Power Amplifier fault,");
}

}  // namespace
}  // namespace tarvok::faultlog
