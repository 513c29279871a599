// A fault history that cannot be written (a full disk): monitoring goes on,
// the operator is told, and what was recorded is saved once space returns.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "failing_writes.h"
#include "simulated_monitor.h"

namespace tarvok::testing {
namespace {

const std::string old_record = "12/01/26\t08:00:00\tCPX\tXVA:  Input Power Unit A\n";
const std::string full_disk_message = "Fault history not saved (kept in memory): No space left on device";

int lines_in(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    t = std::make_unique<simulated_monitor>();
    std::ofstream(t->folder() / "tarvok.flt") << old_record;
    ASSERT_FALSE(t->start().has_value()) << t->errors();
    t->run_for(12.5);
  }
  // Every write fails as on a full file system, until space_returns().
  void fill_disk() {
    fail_history_writes(t->program().platform, ENOSPC, &failed_writes);
    fail_other_writes(t->program().platform, ENOSPC, &failed_writes);
  }
  void space_returns() { restore_writes(t->program().platform); }
  std::string message_line() const { return t->text_at(25, 2, static_cast<int>(full_disk_message.size())); }

  std::unique_ptr<simulated_monitor> t;
  int failed_writes = 0;
};

TEST_F(FullDisk, MonitoringGoesOnAndTheRecordIsSavedOnceSpaceReturns) {
  fill_disk();
  t->control("fault A HPA on");
  t->run_for(12);
  ASSERT_FALSE(t->ended()) << t->errors();
  EXPECT_EQ(t->text_at(12, 49, 3), "FLT");
  EXPECT_EQ(failed_writes, 1);
  EXPECT_EQ(message_line(), full_disk_message);
  EXPECT_EQ(t->colour_at(25, 2), t->program().colours.fault_colour);
  EXPECT_EQ(t->read_file("tarvok.flt"), old_record);  // the old history is whole
  EXPECT_EQ(t->program().history.faults.count(), 2u);         // and the new record is kept

  t->control("set A UCA 20.0");
  t->run_for(12);
  EXPECT_EQ(t->text_at(9, 34, 4), "20.0");  // still watching the installation

  space_returns();
  t->control("fault B LNA on");
  t->run_for(12);
  const std::string saved = t->read_file("tarvok.flt");
  ASSERT_EQ(lines_in(saved), 3) << saved;
  EXPECT_EQ(saved.substr(0, old_record.size()), old_record);
  EXPECT_NE(saved.find("\tUnit A\tHPA:"), std::string::npos);
  EXPECT_NE(saved.find("\tUnit B\tLNA:"), std::string::npos);
  EXPECT_EQ(message_line(), std::string(full_disk_message.size(), ' '));
  EXPECT_EQ(t->stop(), 0);
  EXPECT_EQ(t->read_file("tarvok.flt"), saved);
}

TEST_F(FullDisk, ExitWithAnUnchangedHistoryWritesNothing) {
  fill_disk();
  EXPECT_EQ(t->stop(), 0);
  EXPECT_EQ(failed_writes, 0);
  EXPECT_EQ(t->errors(), "");
  EXPECT_EQ(t->read_file("tarvok.flt"), old_record);
}

TEST_F(FullDisk, ARecordStillUnsavedAtExitIsReportedWithTheReason) {
  fill_disk();
  t->control("fault S XVB on");
  t->run_for(12);
  EXPECT_EQ(t->stop(), 1);
  EXPECT_EQ(failed_writes, 2);  // at the fault, and once more at the exit
  EXPECT_EQ(t->errors().rfind("<3>ERROR: Cannot close TARVOK.FLT (in " + t->folder().string() + ")\n", 0), 0u) << t->errors();
  EXPECT_NE(t->errors().find("No space left on device"), std::string::npos);
  EXPECT_EQ(t->read_file("tarvok.flt"), old_record);
}

}  // namespace
}  // namespace tarvok::testing
