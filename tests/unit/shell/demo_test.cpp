#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "shell/demo.h"

namespace tarvok::shell {
namespace {

// A scratch demo folder with a stand-in for the simulator: a shell script.
class DemoSimulator : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/tarvok-demo-test.XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    folder = name;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::filesystem::path simulator(const std::string& body) {
    const std::filesystem::path script = folder / "fake-sim";
    std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
    ::chmod(script.c_str(), 0700);
    return script;
  }
  std::string log() const {
    std::ifstream in(folder / "sim.log");
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::filesystem::path folder;
};

bool process_exists(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

TEST_F(DemoSimulator, RepliesAfterThePathGoToTheLog) {
  std::string error;
  pid_t pid = -1;
  {
    // The error first: once the reply is seen, the error is already in the log, however late the
    // stand-in runs.
    auto sim = simulated_installation::start(simulator("echo /dev/pts/99; echo oops >&2; echo 'ok: first'; exec sleep 30"),
                                             folder, error);
    ASSERT_TRUE(sim.has_value()) << error;
    EXPECT_EQ(sim->pty_path(), "/dev/pts/99");
    pid = sim->pid();
    // Until its output closes; the stand-in's sleep keeps it open, so read what is there.
    while (log().find("ok: first") == std::string::npos) {
      pollfd p{sim->output_fd(), POLLIN, 0};
      ASSERT_EQ(::poll(&p, 1, 5000), 1) << "no reply forwarded";
      sim->forward_output();
    }
  }
  EXPECT_NE(log().find("oops"), std::string::npos) << "the simulator's errors share the log";
  EXPECT_FALSE(process_exists(pid));
}

// One that ignores SIGTERM (or is stuck) is killed: leaving the demo never hangs on it.
TEST_F(DemoSimulator, OneThatIgnoresTheEndIsKilled) {
  std::string error;
  pid_t pid = -1;
  {
    auto sim = simulated_installation::start(simulator("trap '' TERM; echo /dev/pts/98; exec sleep 30"), folder, error);
    ASSERT_TRUE(sim.has_value()) << error;
    pid = sim->pid();
  }
  EXPECT_FALSE(process_exists(pid)) << "still there, or not reaped";
}

TEST_F(DemoSimulator, NoPathReportedIsAnErrorNamingTheLog) {
  std::string error;
  const auto sim = simulated_installation::start(simulator("echo broken >&2; exit 1"), folder, error);
  EXPECT_FALSE(sim.has_value());
  EXPECT_NE(error.find("sim.log"), std::string::npos) << error;
  EXPECT_NE(log().find("broken"), std::string::npos);
}

// The control FIFO lives as long as the demo: a command written to it afterwards fails at once
// (no such file) instead of waiting for a reader that never comes.
TEST_F(DemoSimulator, TheControlFifoIsThereWhileTheDemoRunsAndGoneAfter) {
  const std::filesystem::path fifo = folder / "sim-control";
  std::string error;
  {
    auto sim = simulated_installation::start(simulator("echo /dev/pts/97; exec sleep 30"), folder, error);
    ASSERT_TRUE(sim.has_value()) << error;
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  }
  EXPECT_FALSE(std::filesystem::exists(fifo));
}

// What a killed demo leaves (a FIFO without a reader) or a file a command made in its place gives
// way to a FIFO that the new simulator reads.
TEST_F(DemoSimulator, ALeftoverControlFileGivesWayToTheSimulatorsFifo) {
  const std::filesystem::path fifo = folder / "sim-control";
  for (const bool leftover_is_fifo : {true, false}) {
    SCOPED_TRACE(leftover_is_fifo ? "a stale FIFO" : "a plain file");
    if (leftover_is_fifo) {
      ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    } else {
      std::ofstream(fifo) << "help\n";
    }
    std::string error;
    auto sim = simulated_installation::start(
        simulator("echo /dev/pts/96; read -r line; echo \"got $line\" >&2; exec sleep 30"), folder, error);
    ASSERT_TRUE(sim.has_value()) << error;
    ASSERT_TRUE(std::filesystem::is_fifo(fifo));
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0) << "nobody reads the FIFO: " << std::strerror(errno);
    ASSERT_EQ(::write(writer, "ping\n", 5), 5);
    ::close(writer);
    for (int tries = 0; tries < 500 && log().find("got ping") == std::string::npos; ++tries) ::usleep(10'000);
    EXPECT_NE(log().find("got ping"), std::string::npos) << log();
  }
}

// A second demo on the same folder would take the running one's FIFO and log away.
TEST_F(DemoSimulator, AFolderWhoseDemoRunsIsRefused) {
  std::string error;
  auto first = simulated_installation::start(simulator("echo /dev/pts/95; exec sleep 30"), folder, error);
  ASSERT_TRUE(first.has_value()) << error;
  std::ofstream(folder / "sim.log") << "the first demo's replies\n";
  const auto second = simulated_installation::start(simulator("echo /dev/pts/94; exec sleep 30"), folder, error);
  EXPECT_FALSE(second.has_value());
  EXPECT_EQ(error, "a demo is already running in " + folder.string());
  EXPECT_EQ(log(), "the first demo's replies\n") << "the running demo's log was touched";
  EXPECT_TRUE(std::filesystem::is_fifo(folder / "sim-control"));
}

}  // namespace
}  // namespace tarvok::shell
