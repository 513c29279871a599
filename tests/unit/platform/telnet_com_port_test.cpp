/*
 * Checks the telnet side of a remote serial port purely as a translation of bytes, with no socket.
 * Calls for the line and for data return the bytes to send, and receive() splits what the server
 * sent into serial data and replies to send back. The object remembers what start() asked for and
 * what the server refused, so the order of calls matters: the same server bytes can be an answer
 * or a new request, and a CR is sent differently once binary is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/serial/serial_port.h"
#include "platform/serial/telnet_com_port.h"

namespace tarvok::platform {
namespace {

// Takes ints because values above 127 in a list of char would be a narrowing error. Appending one
// by one also keeps the NULs.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (const int v : values) out += static_cast<char>(v);
  return out;
}

// Telnet command bytes: IAC leads each command, and SB and SE enclose a subnegotiation.
constexpr int IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240;
constexpr int COM_PORT = 44;

TEST(PlatformTelnetComPort, StartAsksForComPortBinaryAndQuietNotifications) {
  TelnetComPort telnet;
  // Option 0 is binary and 3 is suppress-go-ahead, each asked for in both directions: WILL for
  // what we send, DO for what the server sends. Commands 10 and 11 with a mask of 0 turn off the
  // line-state and modem-state notices.
  EXPECT_EQ(telnet.start(), bytes({IAC, WILL, COM_PORT, IAC, WILL, 0, IAC, WILL, 3, IAC, DO, 0, IAC, DO, 3,  //
                                   IAC, SB, COM_PORT, 10, 0, IAC, SE, IAC, SB, COM_PORT, 11, 0, IAC, SE}));
}

TEST(PlatformTelnetComPort, LineCommandsAreComPortSubnegotiations) {
  // start() is not called: the commands come out the same without any negotiation.
  TelnetComPort telnet;
  struct command_case {
    const char* what;
    std::string got;
    std::string wanted;
  };
  // 9600 is 0x2580, so its four bytes are 0, 0, 0x25, 0x80. The value 255 ends in a byte equal to
  // IAC, which must be doubled or the server would read it as a command.
  const std::vector<command_case> cases{
      {"9600 baud, network order", telnet.set_baud(9600), bytes({IAC, SB, COM_PORT, 1, 0, 0, 0x25, 0x80, IAC, SE})},
      {"a 255 in the value is doubled", telnet.set_baud(255), bytes({IAC, SB, COM_PORT, 1, 0, 0, 0, 255, 255, IAC, SE})},
      {"7 data bits", telnet.set_data_size(7), bytes({IAC, SB, COM_PORT, 2, 7, IAC, SE})},
      {"even parity", telnet.set_parity(parity_even), bytes({IAC, SB, COM_PORT, 3, 3, IAC, SE})},
      {"odd parity", telnet.set_parity(parity_odd), bytes({IAC, SB, COM_PORT, 3, 2, IAC, SE})},
      {"no parity", telnet.set_parity(parity_none), bytes({IAC, SB, COM_PORT, 3, 1, IAC, SE})},
      {"2 stop bits", telnet.set_stop_size(2), bytes({IAC, SB, COM_PORT, 4, 2, IAC, SE})},
      {"RTS on", telnet.set_rts(true), bytes({IAC, SB, COM_PORT, 5, 11, IAC, SE})},
      {"RTS off", telnet.set_rts(false), bytes({IAC, SB, COM_PORT, 5, 12, IAC, SE})},
      {"purge the receive queue", telnet.purge(true, false), bytes({IAC, SB, COM_PORT, 12, 1, IAC, SE})},
      {"purge the transmit queue", telnet.purge(false, true), bytes({IAC, SB, COM_PORT, 12, 2, IAC, SE})},
  };
  for (const command_case& c : cases) EXPECT_EQ(c.got, c.wanted) << c.what;
}

TEST(PlatformTelnetComPort, DataDoublesIacAndKeepsCrWhileBinaryStands) {
  TelnetComPort telnet;
  telnet.start();
  // Binary counts as agreed from start() on, before the server has answered, so the CR goes out
  // alone.
  EXPECT_EQ(telnet.data(bytes({'<', 0xFF, '\r'})), bytes({'<', 0xFF, 0xFF, '\r'}));
  std::string data, replies;
  telnet.receive(bytes({IAC, DONT, 0}), data, replies);  // the server refuses binary
  EXPECT_EQ(telnet.data("\r"), bytes({'\r', 0})) << "CR NUL on a plain telnet line";
  EXPECT_TRUE(replies.empty()) << "a refusal of what we asked for is not answered";
}

TEST(PlatformTelnetComPort, ServerBytesAreSortedIntoDataAndReplies) {
  struct receive_case {
    const char* what;
    std::string from_server;
    std::string data;
    std::string replies;
  };
  const std::vector<receive_case> cases{
      {"plain data", ">10/LM_EN\r]", ">10/LM_EN\r]", ""},
      {"IAC IAC is one 255", bytes({'a', IAC, IAC, 'b'}), bytes({'a', 255, 'b'}), ""},
      {"acknowledgements of what we asked get no answer",
       bytes({IAC, DO, COM_PORT, IAC, DO, 0, IAC, WILL, 0, IAC, WILL, 3}), "", ""},
      {"an option we do not do is refused", bytes({IAC, DO, 24}), "", bytes({IAC, WONT, 24})},
      {"echo from the server is refused", bytes({IAC, WILL, 1}), "", bytes({IAC, DONT, 1})},
      {"a notification in the middle of data", bytes({'x', IAC, SB, COM_PORT, 106, 0x60, IAC, SE, 'y'}), "xy", ""},
      {"NOP and go-ahead are dropped", bytes({'1', IAC, 241, IAC, 249, '2'}), "12", ""},
  };
  for (const receive_case& c : cases) {
    // A new object for each case, since negotiation leaves state behind. start() comes first so
    // that the DO and WILL rows read as answers; replying to them could set off an endless
    // exchange.
    TelnetComPort telnet;
    telnet.start();
    std::string data, replies;
    telnet.receive(c.from_server, data, replies);
    EXPECT_EQ(data, c.data) << c.what;
    EXPECT_EQ(replies, c.replies) << c.what;
  }
}

TEST(PlatformTelnetComPort, ServerReportsOfTheUartAreReadEvenWhenSplit) {
  TelnetComPort telnet;
  telnet.start();
  std::string data, replies;
  // The server's codes are the client's plus 100, so 101 reports the rate and 103 the parity.
  // 0x12C0 is 4800, and 3 is even.
  const std::string report = bytes({IAC, SB, COM_PORT, 101, 0, 0, 0x12, 0xC0, IAC, SE, IAC, SB, COM_PORT, 103, 3, IAC, SE});
  // One byte per call, so the parser has to keep its place between calls, even between an IAC and
  // the byte after it.
  for (const char c : report) telnet.receive(std::string(1, c), data, replies);
  EXPECT_EQ(telnet.reported_baud(), 4800u);
  EXPECT_EQ(telnet.reported_parity(), parity_even);
  EXPECT_TRUE(data.empty());
}

TEST(PlatformTelnetComPort, CrNulFromAPlainTelnetServerIsOneCr) {
  TelnetComPort telnet;
  telnet.start();
  std::string data, replies;
  // WONT 0 takes binary from the server's direction only. From then on the NUL after a CR is
  // padding and is dropped.
  telnet.receive(bytes({IAC, WONT, 0, '>', '\r', 0, ']'}), data, replies);
  EXPECT_EQ(data, ">\r]");
  EXPECT_EQ(replies, "") << "a refusal of our DO is not answered";
}

}  // namespace
}  // namespace tarvok::platform
