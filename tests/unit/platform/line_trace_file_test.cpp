#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/stat.h>
#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/files/line_trace.h"
#include "platform/time/virtual_clock.h"
#include "unit/scratch_folder.h"

namespace tarvok::platform {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
  std::ostringstream out;
  out << std::ifstream(file, std::ios::binary).rdbuf();
  return out.str();
}

class LineTraceFile : public ::testing::Test {
 protected:
  testing::scratch_folder scratch{"tarvok-trace"};
  const fs::path& folder = scratch.path();
  VirtualClock clock{default_virtual_start()};
};

TEST_F(LineTraceFile, EachRunAppendsItsLinesBehindTheLastOnes) {
  const fs::path file = folder / "line.log";
  std::ofstream(file) << "an earlier run\n";
  std::string error;
  {
    auto trace = LineTrace::open(file.string(), clock, error);
    ASSERT_TRUE(trace) << error;
    trace->write("tx", "switch 10", "<10/ET_\r");
    trace->note("port lost");
  }
  EXPECT_EQ(contents(file), "an earlier run\n2026-12-22 12:00:00.000 tx switch 10 <10/ET_<CR>\n"
                            "2026-12-22 12:00:00.000 -- port lost\n");
}

// A link planted under the trace's name would have every line appended to the
// file behind it, whatever that is.
TEST_F(LineTraceFile, ASymbolicLinkIsNotFollowed) {
  std::ofstream(folder / "history") << "kept\n";
  fs::create_symlink(folder / "history", folder / "line.log");
  std::string error;
  EXPECT_FALSE(LineTrace::open((folder / "line.log").string(), clock, error));
  EXPECT_EQ(error, "cannot open the trace file " + (folder / "line.log").string() +
                       ": it is a symbolic link; name the file itself");
  EXPECT_EQ(contents(folder / "history"), "kept\n");

  EXPECT_FALSE(LineTrace::open((folder / "no-folder" / "line.log").string(), clock, error));
  EXPECT_EQ(error, "cannot open the trace file " + (folder / "no-folder" / "line.log").string() +
                       ": No such file or directory");
}

// A FIFO would hold the program in open() until a reader came, and a full pipe
// would stall polling: it is refused at once, with or without a reader.
TEST_F(LineTraceFile, AFifoIsRefusedAtOnce) {
  const fs::path fifo = folder / "line.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string error;
  EXPECT_FALSE(LineTrace::open(fifo.string(), clock, error));
  EXPECT_EQ(error, "cannot open the trace file " + fifo.string() + ": it is a FIFO or a socket; name a file");
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_FALSE(LineTrace::open(fifo.string(), clock, error));
  EXPECT_EQ(error, "cannot open the trace file " + fifo.string() + ": it is a FIFO or a socket; name a file");
  ::close(reader);
}

// As logrotate leaves it: the file moved away, the next lines go into a new
// file of the name; what cannot be opened there leaves the trace where it was.
TEST_F(LineTraceFile, ReopeningAfterARotationGoesOnInANewFileOfTheName) {
  const fs::path file = folder / "line.log";
  std::string error;
  auto trace = LineTrace::open(file.string(), clock, error);
  ASSERT_TRUE(trace) << error;
  trace->note("before");
  fs::rename(file, folder / "line.log.1");
  trace->note("after the move, before the reopen");
  ASSERT_TRUE(trace->reopen(error)) << error;
  trace->note("after");
  EXPECT_EQ(contents(folder / "line.log.1"),
            "2026-12-22 12:00:00.000 -- before\n2026-12-22 12:00:00.000 -- after the move, before the reopen\n");
  EXPECT_EQ(contents(file), "2026-12-22 12:00:00.000 -- after\n");

  fs::rename(file, folder / "line.log.2");
  fs::create_symlink(folder / "elsewhere", file);
  EXPECT_FALSE(trace->reopen(error));
  EXPECT_EQ(error, "cannot open the trace file " + file.string() + ": it is a symbolic link; name the file itself");
  trace->note("still here");
  EXPECT_EQ(contents(folder / "line.log.2"), "2026-12-22 12:00:00.000 -- after\n2026-12-22 12:00:00.000 -- still here\n");
  EXPECT_FALSE(fs::exists(folder / "elsewhere"));
}

}  // namespace
}  // namespace tarvok::platform
