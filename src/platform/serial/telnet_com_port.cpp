/*
 * Builds the byte strings for the terminal server and takes the server's stream apart byte by
 * byte. start() comes first, since it marks the options asked for; receive() then runs a state
 * machine whose state outlives the call, so a command may be split between reads. The negotiated
 * options are shared: they decide how data() and receive() treat carriage returns. Nothing is sent
 * from here, so the caller must pass on the returned strings and the replies.
 */
#include "platform/serial/telnet_com_port.h"

#include "platform/serial/serial_port.h"

namespace tarvok::platform {
namespace {

constexpr std::uint8_t iac = 255, dont = 254, do_ = 253, wont = 252, will = 251, sb = 250, se = 240;
constexpr std::uint8_t binary = 0, suppress_go_ahead = 3, com_port_option = 44;

// Client command codes of the COM port option; the server answers with code + 100.
constexpr std::uint8_t set_baudrate = 1, set_datasize = 2, set_parity_code = 3, set_stopsize = 4,
                       set_control = 5, set_linestate_mask = 10, set_modemstate_mask = 11, purge_data = 12;
constexpr std::uint8_t server_offset = 100;
constexpr std::size_t longest_subnegotiation = 64;

bool we_do(std::uint8_t code) { return code == binary || code == suppress_go_ahead || code == com_port_option; }
// The COM port option is done by the client alone, so a server's WILL 44 is answered with DONT.
bool server_may(std::uint8_t code) { return code == binary || code == suppress_go_ahead; }

// The braces keep a zero code: command(will, binary) is the three bytes 255 251 0.
std::string command(std::uint8_t verb, std::uint8_t code) { return {char(iac), char(verb), char(code)}; }

// A 255 inside the value is doubled, or the server would take it for the start of a command. Eight
// data bits go out as 255 250 44 2 8 255 240.
std::string sub_command(std::uint8_t code, std::string_view value) {
  std::string out{char(iac), char(sb), char(com_port_option), char(code)};
  for (const char c : value) {
    out += c;
    if (static_cast<std::uint8_t>(c) == iac) out += c;
  }
  return out + char(iac) + char(se);
}

std::string one_byte(std::uint8_t value) { return std::string(1, char(value)); }

}  // namespace

std::string TelnetComPort::start() {
  std::string out;
  for (const std::uint8_t code : {com_port_option, binary, suppress_go_ahead}) {
    // Tells negotiate() that the coming DO is an answer; without the mark it would send a second
    // WILL.
    options_[code].asked_will = true;
    out += command(will, code);
  }
  for (const std::uint8_t code : {binary, suppress_go_ahead}) {
    options_[code].asked_do = true;
    out += command(do_, code);
  }
  out += sub_command(set_linestate_mask, one_byte(0));
  out += sub_command(set_modemstate_mask, one_byte(0));
  return out;
}

std::string TelnetComPort::data(std::string_view bytes) const {
  // Until the server refuses binary it is taken as granted (it answers within the first
  // round trip, long before the first frame).
  const bool nvt = !options_[binary].local && !options_[binary].asked_will;
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    out += c;
    if (static_cast<std::uint8_t>(c) == iac) out += c;
    if (nvt && c == '\r') out += '\0';
  }
  return out;
}

std::string TelnetComPort::set_baud(std::uint32_t baud) const {
  // Most significant byte first: 9600 is 0x2580 and goes as 0, 0, 0x25, 0x80.
  const std::string value{char(baud >> 24), char(baud >> 16), char(baud >> 8), char(baud)};
  return sub_command(set_baudrate, value);
}

std::string TelnetComPort::set_data_size(int data_bits) const {
  return sub_command(set_datasize, one_byte(static_cast<std::uint8_t>(data_bits)));
}

std::string TelnetComPort::set_parity(int parity_bits) const {
  // end_subnegotiation() maps these codes back, so the two must stay in step.
  const std::uint8_t value = parity_bits == parity_even ? 3 : parity_bits == parity_odd ? 2 : 1;
  return sub_command(set_parity_code, one_byte(value));
}

std::string TelnetComPort::set_stop_size(int stop_bits) const {
  return sub_command(set_stopsize, one_byte(stop_bits == 1 ? 1 : 2));
}

std::string TelnetComPort::set_rts(bool on) const { return sub_command(set_control, one_byte(on ? 11 : 12)); }

std::string TelnetComPort::purge(bool receive, bool transmit) const {
  return sub_command(purge_data, one_byte(static_cast<std::uint8_t>((receive ? 1 : 0) | (transmit ? 2 : 0))));
}

void TelnetComPort::receive(std::string_view bytes, std::string& data, std::string& replies) {
  for (const char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    switch (state_) {
      case state::data:
        if (b == iac) {
          state_ = state::iac;
        } else {
          // Without binary the server sends CR as CR NUL.
          if (!(b == 0 && after_cr_ && !options_[binary].remote)) data += c;
          // Kept between calls, so a CR ending one read still removes the NUL that begins the
          // next.
          after_cr_ = b == '\r';
        }
        break;
      case state::iac:
        // Two-byte commands end here; only the branches that expect more bytes choose another
        // state.
        state_ = state::data;
        if (b == iac) {
          data += c;
          after_cr_ = false;
        } else if (b == sb) {
          sub_.clear();
          state_ = state::sub;
        } else if (b >= will && b <= dont) {
          verb_ = b;
          state_ = state::option;
        }  // NOP, GA, DM and the rest mean nothing to a serial line
        break;
      case state::option:
        negotiate(verb_, b, replies);
        state_ = state::data;
        break;
      case state::sub:
        if (b == iac) {
          state_ = state::sub_iac;
        } else if (sub_.size() < longest_subnegotiation) {
          // Bytes beyond the limit are dropped, but the state stays, so the closing IAC SE is
          // still recognised and sub_ stays bounded.
          sub_ += c;
        }
        break;
      case state::sub_iac:
        if (b == se) {
          end_subnegotiation();
          state_ = state::data;
        } else {
          if (sub_.size() < longest_subnegotiation) sub_ += c;  // IAC IAC inside: one 255
          state_ = state::sub;
        }
        break;
    }
  }
}

// Accepts or drops an option and replies only where needed, so that the two ends do not answer
// each other without end. After start(), DO 0 finds asked_will set: local becomes true and nothing
// is sent. An unasked DO 0 gets WILL 0, and a repeat of it gets nothing. A DO for an option not
// supported gets WONT each time.
void TelnetComPort::negotiate(std::uint8_t verb, std::uint8_t code, std::string& replies) {
  option& o = options_[code];
  switch (verb) {
    case do_:
      if (!we_do(code)) {
        replies += command(wont, code);
      } else if (!o.local) {
        o.local = true;
        if (!o.asked_will) replies += command(will, code);
      }
      o.asked_will = false;
      break;
    case dont:
      // A DONT that refuses our own WILL finds local still false and needs no reply; only ending
      // an option in force is confirmed.
      if (o.local) replies += command(wont, code);
      o.local = false;
      o.asked_will = false;
      break;
    case will:
      if (!server_may(code)) {
        replies += command(dont, code);
      } else if (!o.remote) {
        o.remote = true;
        if (!o.asked_do) replies += command(do_, code);
      }
      o.asked_do = false;
      break;
    case wont:
      if (o.remote) replies += command(dont, code);
      o.remote = false;
      o.asked_do = false;
      break;
    default:
      break;
  }
}

void TelnetComPort::end_subnegotiation() {
  // The option byte and the command code must both be there before they are read; the value after
  // them may be empty.
  if (sub_.size() < 2 || static_cast<std::uint8_t>(sub_[0]) != com_port_option) return;
  const auto code = static_cast<std::uint8_t>(sub_[1]);
  const std::string_view value = std::string_view(sub_).substr(2);
  if (code == set_baudrate + server_offset && value.size() == 4) {
    std::uint32_t baud = 0;
    // Undoes set_baud(): 0, 0, 0x25, 0x80 gives 9600. The cast stops 0x80 from being sign-extended
    // where char is signed.
    for (const char c : value) baud = baud << 8 | static_cast<std::uint8_t>(c);
    reported_baud_ = baud;
  } else if (code == set_parity_code + server_offset && value.size() == 1) {
    const auto p = static_cast<std::uint8_t>(value[0]);
    // Any other code leaves the last reported parity as it was.
    if (p >= 1 && p <= 3) reported_parity_ = p == 3 ? parity_even : p == 2 ? parity_odd : parity_none;
  }
}

}  // namespace tarvok::platform
