/*
 * Drives a POSIX serial port over a real kernel pty: the test plays the far end on the master, and
 * the port opens the slave by its path. Nothing runs in the background, so received bytes move
 * only when a test polls the port's descriptor and hands the result to on_ready(), or makes a call
 * that reads by itself. Two clocks are at work: polls wait in real time, while the transmitter's
 * idle time follows a virtual clock that stands still until a test advances it. The fixture's
 * handler records each character it sees, the queue is read apart from that through getc(), and
 * comparing the two shows where a character was dropped.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <set>

#include "platform/serial/open_port.h"
#include "platform/serial/posix_serial_port.h"
#include "platform/time/virtual_clock.h"

namespace tarvok::platform {
namespace {

using std::chrono::seconds;

// Generous bound for the kernel to move bytes across a pty; only reached on failure.
constexpr int patience_ms = 5000;

// Owns both descriptors and closes them in its destructor, so it must not be copied: the copy
// would close the same numbers a second time.
struct pty_pair {
  int master = -1;
  int slave = -1;  // held open so that the pty outlives every port opened on it
  std::string path;
  pty_pair() {
    char name[128] = {};
    // Throws because the ASSERT macros return from the function, which a constructor does not
    // allow.
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty");
    // The master is made non-blocking next: the large-write test reads it in the same loop that
    // serves the port, and a blocking read there would stop the writer it waits for.
    path = name;
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  }
  ~pty_pair() {
    close_master();
    ::close(slave);
  }
  // Closing the master hangs up the line, which the hang-up test uses. The -1 keeps the destructor
  // from closing the number again.
  void close_master() {
    if (master >= 0) ::close(master);
    master = -1;
  }
  // The whole string must fit in one write, as the master does not block and a short count fails.
  // A failed ASSERT leaves only this function; the calling test goes on.
  void send(std::string_view bytes) const { ASSERT_EQ(::write(master, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  // Reads from the master until `count` bytes came or patience ran out.
  std::string receive(std::size_t count) const {
    std::string got;
    char buffer[4096];
    // The patience applies to each wait, not to the whole call. A time-out returns what came so
    // far, and one read may bring more than `count`, so callers compare the result themselves.
    while (got.size() < count) {
      pollfd p{master, POLLIN, 0};
      if (::poll(&p, 1, patience_ms) <= 0) break;
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  }
  // Settings belong to the terminal and not to one descriptor, so the slave held here shows what
  // the port has set through its own.
  termios slave_settings() const {
    termios t{};
    ::tcgetattr(slave, &t);
    return t;
  }
};

// The port is declared after the pty and the clock and is therefore destroyed before them, so it
// can still restore the line settings on a living terminal.
struct serial_fixture : ::testing::Test {
  pty_pair pty;
  VirtualClock clock{default_virtual_start()};
  std::unique_ptr<PosixSerialPort> port;
  std::string handled;  // every character the receive handler saw

  void SetUp() override {
    port = open_port();
    ASSERT_TRUE(port);
    // Returning 0 lets the character go on into the receive queue. A port opened later by a test
    // does not have this handler.
    port->set_rx_handler([this](std::uint8_t ch) {
      handled.push_back(static_cast<char>(ch));
      return 0;
    });
  }
  // As the program opens its port: through the opener, at the program's queue size.
  std::unique_ptr<PosixSerialPort> open_port(int* status_out = nullptr) {
    int status = 1;
    port_address device;
    device.path = pty.path;
    auto opened = PortOpener(device, clock).open(status);
    if (status_out) *status_out = status;
    // A null result stays null through the cast, so a refused open comes back as an empty pointer.
    return std::unique_ptr<PosixSerialPort>(dynamic_cast<PosixSerialPort*>(opened.release()));
  }
  // Serves the port as the waiter would until the handler has seen `count` characters.
  void serve_until_handled(std::size_t count) {
    // At most 500 rounds of 10 ms, about five seconds. `handled` grows over the whole test, so
    // `count` is a running total: after "abc", waiting for one more character means 4. The wanted
    // events are asked for anew in each round because serving the port can change them.
    for (int round = 0; handled.size() < count && round < patience_ms / 10; ++round) {
      pollfd p{port->fd(), port->wanted_events(), 0};
      if (::poll(&p, 1, 10) > 0) port->on_ready(p.revents);
    }
    ASSERT_EQ(handled.size(), count);
  }
  // Waits until the kernel holds `count` unread bytes for the port, without reading them.
  void wait_kernel_holds(int count) {
    int queued = 0;
    // FIONREAD only counts the unread bytes. Polling and serving here would read them and spoil
    // the state that the caller wants to set up.
    for (int round = 0; round < patience_ms && queued < count; ++round) {
      ::ioctl(port->fd(), FIONREAD, &queued);
      if (queued < count) ::usleep(1000);
    }
    ASSERT_EQ(queued, count);
  }
  // Reads only what is already queued and does not serve the port, so call serve_until_handled()
  // first. It empties the queue: a second call returns only what came since.
  std::string drain_queue() {
    std::string got;
    for (int ch = port->getc(); ch != serial_queue_empty; ch = port->getc()) got.push_back(static_cast<char>(ch));
    return got;
  }
};

TEST(PlatformSerialOpen, FailuresHaveDistinctStatusesAndTexts) {
  VirtualClock clock{default_virtual_start()};
  char regular[] = "/tmp/tarvok_serial_test_XXXXXX";
  const int file = ::mkstemp(regular);
  ASSERT_GE(file, 0);
  // Built after mkstemp() has replaced the X's in place, so the last entry copies the finished
  // file name.
  const std::vector<std::pair<std::string, int>> cases = {
      {"/dev/tarvok-no-such-port", serial_no_device},
      {"/nonexistent-dir/ttyS0", serial_no_device},
      {regular, serial_not_terminal},
  };
  for (const auto& [path, expected] : cases) {
    SCOPED_TRACE(path);
    int status = 1;
    // Calls the port's own open, without the opener, so that the path and the status are tested
    // directly.
    EXPECT_FALSE(PosixSerialPort::open(path, 175, 175, clock, status));
    EXPECT_EQ(status, expected);
  }
  ::close(file);
  ::unlink(regular);

  // A set keeps one copy of equal texts, so seven entries mean that no two statuses share a text.
  // The unknown code -99 must have a text of its own too.
  std::set<std::string> texts;
  for (const int status : {serial_open_ok, serial_no_device, serial_in_use, serial_not_terminal, serial_no_permission,
                           serial_open_failed, -99}) {
    texts.insert(serial_status_text(status));
  }
  EXPECT_EQ(texts.size(), 7U);
}

TEST(PlatformSerialOpen, ComPortsNameTheFirstFourSerialDevices) {
  // The index counts from zero, and one outside 0 to 3 on either side gives an empty path and not
  // a made-up device name.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "/dev/ttyS0"}, {1, "/dev/ttyS1"}, {2, "/dev/ttyS2"}, {3, "/dev/ttyS3"}, {4, ""}, {-1, ""}};
  for (const auto& [index, path] : cases) EXPECT_EQ(com_port_path(index), path) << index;
}

// Before the estimate the transmitter is never drained. From then on an empty kernel queue ends
// the wait, and so does the end of the grace, whatever the kernel still reports.
TEST(PlatformSerialDrain, KernelThatNeverDrainsIsGivenUpOnAfterTheGrace) {
  using std::chrono::milliseconds;
  const Time estimate = seconds(10);
  const Time per_char = milliseconds(1);
  struct drain_case {
    const char* name;
    std::size_t kernel_queued;
    Time now;
    bool drained;
    // When to look again. With 5 characters left at 1 ms each, 1 ms after the estimate, that is
    // estimate + 6 ms. With 5000 left it would be five seconds on, so it is cut to the end of the
    // grace. Once drained, it is the estimate itself.
    Time drained_at;
  };
  const std::vector<drain_case> cases = {
      {"before the estimate", 0, estimate - Time(1), false, estimate},
      {"at the estimate, kernel empty", 0, estimate, true, estimate},
      {"kernel still sending", 5, estimate + milliseconds(1), false, estimate + milliseconds(6)},
      {"kernel stuck near the grace", 5000, estimate + drain_grace - milliseconds(1), false, estimate + drain_grace},
      {"kernel stuck past the grace", 5000, estimate + drain_grace, true, estimate},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const drain_state state{estimate, c.kernel_queued, per_char};
    EXPECT_EQ(transmitter_drained(state, c.now), c.drained);
    EXPECT_EQ(transmitter_drained_at(state, c.now), c.drained_at);
  }
}

using PlatformSerial = serial_fixture;

TEST_F(PlatformSerial, SecondOpenOfTheSamePortIsRefusedAsInUse) {
  int status = 0;
  EXPECT_FALSE(open_port(&status));
  EXPECT_EQ(status, serial_in_use);
  // close() gives up the device although the port object lives on, so the next open succeeds.
  port->close();
  EXPECT_TRUE(open_port(&status));
  EXPECT_EQ(status, serial_open_ok);
}

TEST_F(PlatformSerial, OpenMakesTheLineRawAndCloseRestoresTheOldSettings) {
  // The port must be closed before the settings are planted, or the next open would not find them
  // as the old ones to save.
  port->close();
  termios cooked = pty.slave_settings();
  cooked.c_lflag |= ICANON | ECHO;
  ::cfsetospeed(&cooked, B1200);
  ::cfsetispeed(&cooked, B1200);
  ASSERT_EQ(::tcsetattr(pty.slave, TCSANOW, &cooked), 0);
  // Read back and not taken from `cooked`, because tcsetattr() reports success even if only some
  // of the changes were made.
  const termios before = pty.slave_settings();

  port = open_port();
  ASSERT_TRUE(port);
  const termios raw = pty.slave_settings();
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0U);
  EXPECT_EQ(raw.c_cflag & (CLOCAL | CREAD | CSTOPB), tcflag_t(CLOCAL | CREAD | CSTOPB));
  // The rate is the port's own 9600 and not the 1200 found on the line.
  EXPECT_EQ(::cfgetospeed(&raw), speed_t(B9600));
  // On this pty the port makes the parity bit in software, which the tests of bit seven below rely
  // on.
  EXPECT_TRUE(port->frames_parity_itself());

  // Destroys the port without a call to close(), so the destructor has to restore the settings.
  port.reset();
  const termios after = pty.slave_settings();
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_EQ(after.c_cflag, before.c_cflag);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(::cfgetospeed(&after), speed_t(B1200));
}

TEST_F(PlatformSerial, SevenRatesAreAppliedAndOthersKeepTheOldRate) {
  const std::vector<std::pair<std::uint32_t, speed_t>> rates = {{300, B300},   {600, B600},   {1200, B1200},
                                                                {2400, B2400}, {4800, B4800}, {9600, B9600},
                                                                {19200, B19200}};
  for (const auto& [baud, speed] : rates) {
    SCOPED_TRACE(baud);
    port->set_line(baud, parity_even, 7, 2);
    EXPECT_EQ(port->baud(), baud);
    const termios t = pty.slave_settings();
    EXPECT_EQ(::cfgetospeed(&t), speed);
    EXPECT_NE(t.c_cflag & CSTOPB, 0U);
  }
  // Moves away from the loop's last rate, 19200, to one that the refused rates below must leave
  // standing.
  port->set_baud(2400);
  // 0 matters most, since termios takes a speed of B0 as a request to hang up. 38400 and 115200
  // have termios constants, but the port refuses them all the same.
  for (const std::uint32_t odd_rate : {0U, 110U, 14400U, 38400U, 115200U}) {
    SCOPED_TRACE(odd_rate);
    port->set_baud(odd_rate);
    port->set_line(odd_rate, parity_odd, 7, 2);
    EXPECT_EQ(port->baud(), 2400U);
    const termios t = pty.slave_settings();
    EXPECT_EQ(::cfgetospeed(&t), speed_t(B2400));
  }
}

struct framing_case {
  const char* name;
  int parity;
  int data_bits;
  // True if the line is first set to 8N2 and only set_parity() follows: that call alone must then
  // also bring in or drop the parity bit. `data_bits` is not used in that case.
  bool set_by_parity_call;
};

TEST_F(PlatformSerial, SentBytesCarryTheParityBitInBitSeven) {
  const std::string frame = "<10/PACOS_\r";
  const std::vector<framing_case> cases = {
      {"7E2", parity_even, 7, false}, {"7O2", parity_odd, 7, false}, {"8N2", parity_none, 8, false},
      {"even by set_parity", parity_even, 7, true}, {"odd by set_parity", parity_odd, 7, true},
      {"none by set_parity", parity_none, 8, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.set_by_parity_call) {
      port->set_line(9600, parity_none, 8, 2);
      port->set_parity(c.parity);
    } else {
      port->set_line(9600, c.parity, c.data_bits, 2);
    }
    port->write(frame);
    const std::string wire = pty.receive(frame.size());
    ASSERT_EQ(wire.size(), frame.size());
    for (std::size_t i = 0; i < frame.size(); ++i) {
      const auto byte = static_cast<std::uint8_t>(wire[i]);
      // The frame is plain ASCII, so the low seven bits must equal the character whatever the
      // parity.
      EXPECT_EQ(byte & 0x7F, frame[i]) << i;
      // Counts all eight bits, parity included. '<' is 0x3C with four ones, so it goes out as 0x3C
      // with even parity and 0xBC with odd; '1' is 0x31 with three ones and goes out as 0xB1 and
      // 0x31.
      const int ones = std::popcount(static_cast<unsigned>(byte));
      if (c.parity == parity_none) {
        EXPECT_EQ(byte, static_cast<std::uint8_t>(frame[i])) << i;
      } else {
        EXPECT_EQ(ones % 2, c.parity == parity_odd ? 1 : 0) << i;
      }
    }
  }
}

TEST_F(PlatformSerial, EightBitLineSendsHighBytesUnchanged) {
  port->set_line(9600, parity_none, 8, 2);
  const std::string bytes = "\xC1\x80\xFF\x01";
  port->write(bytes);
  EXPECT_EQ(pty.receive(bytes.size()), bytes);
}

TEST_F(PlatformSerial, ReceivedBitSevenIsDroppedOnlyWithParity) {
  // The literal is split because a hex escape takes in all hex digits that follow, and "10" would
  // become part of it. The plain characters carry no parity bit, though '1' with its three ones
  // would need one in 7E2: wrong parity is accepted, and bit 7 is simply cleared.
  const std::string wire = "\xBE" "10/ET_\xDD";  // '>' and ']' with bit 7 set
  const std::vector<std::tuple<const char*, int, int, std::string>> cases = {
      {"7E2", parity_even, 7, ">10/ET_]"},
      {"7O2", parity_odd, 7, ">10/ET_]"},
      {"8N2", parity_none, 8, wire},
  };
  for (const auto& [name, parity, data_bits, expected] : cases) {
    SCOPED_TRACE(name);
    // serve_until_handled() counts from the start of `handled`, so the case before must be cleared
    // away.
    handled.clear();
    port->set_line(9600, parity, data_bits, 2);
    pty.send(wire);
    serve_until_handled(wire.size());
    EXPECT_EQ(handled, expected);
    EXPECT_EQ(drain_queue(), expected);
  }
}

TEST_F(PlatformSerial, EmptyQueueReadsAsTheEmptyCode) {
  EXPECT_EQ(port->getc(), serial_queue_empty);
  pty.send("A");
  serve_until_handled(1);
  EXPECT_EQ(port->getc(), 'A');
  EXPECT_EQ(port->getc(), serial_queue_empty);
}

TEST_F(PlatformSerial, DisabledReceiverDropsButTheHandlerStillRuns) {
  port->rx_enable(false);
  pty.send("abc");
  serve_until_handled(3);
  EXPECT_EQ(handled, "abc");
  EXPECT_EQ(port->getc(), serial_queue_empty);

  port->rx_enable(true);
  pty.send("d");
  // Four in total: the three dropped characters also passed the handler.
  serve_until_handled(4);
  EXPECT_EQ(drain_queue(), "d");
}

TEST_F(PlatformSerial, BytesThatArrivedWhileDisabledAreNotStoredLater) {
  port->rx_enable(false);
  pty.send("echo");
  wait_kernel_holds(4);  // arrived, but not yet read by the port
  // Enabling first reads what the kernel holds, while the receiver still drops. Nothing serves the
  // port in between, yet the handler has seen "echo" when the call returns. Without this the late
  // bytes would enter the queue as if they had come after enabling.
  port->rx_enable(true);
  EXPECT_EQ(handled, "echo");
  EXPECT_EQ(port->getc(), serial_queue_empty);
}

TEST_F(PlatformSerial, FlushRxDiscardsQueuedAndPendingCharacters) {
  pty.send("old");
  serve_until_handled(3);
  // Left in the kernel on purpose, so that the flush meets both kinds: "old" in the queue and
  // "new" not yet read.
  pty.send("new");
  wait_kernel_holds(3);
  port->flush_rx();
  EXPECT_EQ(port->getc(), serial_queue_empty);
  // The flush reads the pending bytes through the handler before they are discarded.
  EXPECT_EQ(handled, "oldnew");
}

TEST_F(PlatformSerial, FullReceiveQueueDropsTheRest) {
  std::string flood;
  for (int i = 0; i < 200; ++i) flood.push_back(static_cast<char>('A' + i % 26));
  pty.send(flood);
  serve_until_handled(flood.size());
  // The oldest 175 characters stay and the last 25 are lost. The handler saw all 200, which is why
  // the wait above can count them.
  EXPECT_EQ(drain_queue(), flood.substr(0, 175));
}

TEST_F(PlatformSerial, HandlerCanKeepACharacterOutOfTheQueue) {
  port->set_rx_handler([this](std::uint8_t ch) {
    handled.push_back(static_cast<char>(ch));
    return ch == 'x' ? 1 : 0;
  });
  pty.send("axb");
  serve_until_handled(3);
  EXPECT_EQ(drain_queue(), "ab");
}

TEST_F(PlatformSerial, HeldTransmitterSendsNothingUntilEnabled) {
  port->tx_enable(false);
  port->write("<1/ET_\r");
  // Held characters count as unsent, so a caller that waits for an empty transmitter goes on
  // waiting.
  EXPECT_FALSE(port->tx_empty());
  // Asking for POLLOUT while held would wake the waiter again and again for a port that may not
  // write.
  EXPECT_EQ(port->wanted_events() & POLLOUT, 0);
  // Drops the held "<1" frame, so the first bytes on the wire are those of "<2".
  port->flush_tx();
  port->write("<2/ET_\r");
  port->tx_enable(true);
  EXPECT_EQ(pty.receive(7), "<2/ET_\r");
}

TEST_F(PlatformSerial, TransmitterEmptiesWhenTheLastBitHasLeft) {
  const std::vector<std::pair<std::uint32_t, int>> cases = {{9600, parity_even}, {300, parity_odd}, {19200, parity_none}};
  for (const auto& [baud, parity] : cases) {
    SCOPED_TRACE(baud);
    // Each framing comes to 11 bits: a start bit, 7 data bits with parity or 8 without, and 2 stop
    // bits. At 9600 baud the 11 characters take 121 / 9600 s, about 12.6 ms.
    port->set_line(baud, parity, parity == parity_none ? 8 : 7, 2);
    clock.advance_by(seconds(10));
    const Time start = clock.now();
    EXPECT_TRUE(port->tx_empty());
    port->write("<12/PACFS_\r");
    (void)pty.receive(11);

    // 11 characters of 11 bits each.
    const double line_seconds = 11.0 * 11.0 / baud;
    const double estimate = std::chrono::duration<double>(port->tx_idle_at() - start).count();
    EXPECT_NEAR(estimate, line_seconds, 1e-6);
    // One tick before the idle time the port must still be busy, and at that time it must be
    // empty. So a waiter that sleeps until tx_idle_at() need not look twice.
    clock.advance_to(port->tx_idle_at() - Time(1));
    EXPECT_FALSE(port->tx_empty());
    clock.advance_to(port->tx_idle_at());
    EXPECT_TRUE(port->tx_empty());
  }
}

TEST_F(PlatformSerial, LargeWritesGoOutAsThePortBecomesWritable) {
  // More than a pty buffers: the rest waits for POLLOUT.
  std::string block;
  // A period of 251 does not divide the usual power-of-two buffer sizes, so a lost or repeated
  // block shifts the pattern and shows.
  for (int i = 0; i < 200000; ++i) block.push_back(static_cast<char>(i % 251));
  port->write(block);
  EXPECT_NE(port->wanted_events() & POLLOUT, 0);
  EXPECT_FALSE(port->tx_empty());

  std::string wire;
  char buffer[8192];
  // One thread plays both ends: reading the master makes room, and on_ready() then writes the next
  // part into it.
  for (int round = 0; wire.size() < block.size() && round < patience_ms; ++round) {
    const ssize_t n = ::read(pty.master, buffer, sizeof buffer);
    if (n > 0) wire.append(buffer, static_cast<std::size_t>(n));
    pollfd p{port->fd(), static_cast<short>(port->wanted_events() & POLLOUT), 0};
    if (::poll(&p, 1, 1) > 0) port->on_ready(p.revents);
  }
  EXPECT_EQ(wire.size(), block.size());
  // Compared inside EXPECT_TRUE so that a failure does not print both blocks.
  EXPECT_TRUE(wire == block);
  // With nothing left to send, the request for POLLOUT must go, since an idle line is nearly
  // always writable.
  EXPECT_EQ(port->wanted_events() & POLLOUT, 0);
}

struct held_answer_case {
  const char* name;
  int parity;
  int data_bits;
  std::string body;      // the answer up to its end
  std::string end;       // the character that ends it on the wire
  std::string expected;  // what the program takes in
};

// Held, the port's descriptor is not readable for an answer's first
// characters; its end makes the whole answer readable at once, and ends the
// hold: what follows is read as it comes.
TEST_F(PlatformSerial, HeldPortWakesOnlyOnceAnAnswerHasEnded) {
  // The noise row has 0x7F, 0x15 and 0x04, by default a terminal's erase, kill and end-of-file
  // characters, which must arrive as data even while held. Its lengths are explicit because the
  // leading NUL would end a plain C string at once.
  const std::vector<held_answer_case> cases{
      {"8N2", parity_none, 8, ">10/LM_EN\r", "]", ">10/LM_EN\r]"},
      {"7E2, the end with its parity bit", parity_even, 7, ">10/LM_EN\r", "\xDD", ">10/LM_EN\r]"},
      {"7E2, the end without it", parity_even, 7, ">10/LM_EN\r", "]", ">10/LM_EN\r]"},
      {"a line feed in noise", parity_none, 8, std::string("\x00\x7F\x15\x04noise", 9), "\n",
       std::string("\x00\x7F\x15\x04noise\n", 10)},
  };
  for (const held_answer_case& c : cases) {
    SCOPED_TRACE(c.name);
    handled.clear();
    port->set_line(9600, c.parity, c.data_bits, 2);
    port->hold_until_answer_end(true);
    pty.send(c.body);
    pollfd p{port->fd(), POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 100), 0) << "woken before the answer's end";
    // The "x" comes behind the end in the same write and must be delivered with the answer.
    pty.send(c.end + "x");
    serve_until_handled(c.expected.size() + 1);
    EXPECT_EQ(handled, c.expected + "x");
    // No end follows the "y", so it arrives only if the hold is really over.
    pty.send("y");
    serve_until_handled(c.expected.size() + 2);
    EXPECT_EQ(drain_queue(), c.expected + "xy");
  }
}

// An answer that never ends is taken in when the hold is turned off, as at
// its time-out; the line settings applied meanwhile keep the hold.
TEST_F(PlatformSerial, TurningTheHoldOffTakesInWhatCameOfAnUnendedAnswer) {
  port->hold_until_answer_end(true);
  port->set_line(9600, parity_none, 8, 2);
  pty.send(">10/ET_- CPX");
  pollfd p{port->fd(), POLLIN, 0};
  // Applying line settings rewrites the terminal's state, and the hold has to survive that.
  EXPECT_EQ(::poll(&p, 1, 100), 0) << "the line settings ended the hold";
  port->hold_until_answer_end(false);
  serve_until_handled(12);
  EXPECT_EQ(drain_queue(), ">10/ET_- CPX");
}

TEST_F(PlatformSerial, HungUpLineIsLostAndNeverWakesTheWaiterAgain) {
  EXPECT_FALSE(port->lost());
  pty.close_master();
  pollfd p{port->fd(), port->wanted_events(), 0};
  // poll() reports a hang-up whatever events were asked for.
  ASSERT_EQ(::poll(&p, 1, patience_ms), 1);
  port->on_ready(p.revents);
  EXPECT_TRUE(port->lost());
  EXPECT_EQ(port->wanted_events(), 0) << "a dead line would wake the waiter at once, forever";
  // Writing to a lost line must leave nothing pending: once the line time has passed the
  // transmitter reads as empty, so code that waits for it is not stuck.
  port->write("lost");
  clock.advance_by(seconds(10));
  EXPECT_EQ(port->wanted_events(), 0);
  EXPECT_TRUE(port->tx_empty());
}

}  // namespace
}  // namespace tarvok::platform
