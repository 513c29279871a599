/*
 * Checks how fill_comm_fields turns a setup into the address, baud and parity texts of the switch
 * unit, unit A and unit B. Each case fills a fresh device state, so texts from one case cannot
 * show up in the next.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "shell/comm_fields_fill.h"
#include "state/field_tables.h"

namespace tarvok::shell {
namespace {

using texts = std::array<std::string, 3>;  // switch unit, unit A, unit B

// The numbers in config are redundant_flag, user_addr, com_port, user_br, user_ps and
// display_type, followed by the baud text.
struct fill_case {
  const char* what;
  configuration config;
  texts address;
  texts baud;
  texts parity;
};

TEST(ConfigCommFields, AddressesBaudAndParityFromTheSetup) {
  // A redundant system at n uses n, n + 1 and n + 2. So 253 just fits with 255, while 254 leaves
  // only the switch unit an address. 266 is 256 + 10 and counts as 10. A single unit fills the
  // unit A column. The baud text is copied, not worked out from user_br: in the last case index 0
  // still gives an empty text.
  const std::vector<fill_case> cases = {
      {"redundant at 10", {{1, 10, 0, 0, 0, 0}, "9600"}, {"10", "11", "12"}, {"9600", "9600", "9600"},
       {"EV", "EV", "EV"}},
      {"single at 5", {{0, 5, 0, 1, 1, 0}, "4800"}, {"X  ", "5", "XXX"}, {"XXXX ", "4800", "XXXX "},
       {"XX", "OD", "XX"}},
      {"redundant at 253", {{1, 253, 0, 6, 2, 0}, "19200"}, {"253", "254", "255"},
       {"19200", "19200", "19200"}, {"NO", "NO", "NO"}},
      {"redundant at 254: no room for the units", {{1, 254, 0, 0, 0, 0}, "9600"}, {"254", "XX ", "XXX"},
       {"9600", "9600", "9600"}, {"EV", "EV", "EV"}},
      {"redundant at 255", {{1, 255, 0, 0, 0, 0}, "9600"}, {"255", "XX ", "XXX"}, {"9600", "9600", "9600"},
       {"EV", "EV", "EV"}},
      {"redundant at 0", {{1, 0, 0, 0, 0, 0}, "9600"}, {"0", "1", "2"}, {"9600", "9600", "9600"},
       {"EV", "EV", "EV"}},
      {"only the low byte is an address", {{1, 266, 0, 0, 0, 0}, "9600"}, {"10", "11", "12"},
       {"9600", "9600", "9600"}, {"EV", "EV", "EV"}},
      {"unknown parity keeps the parity texts", {{1, 10, 0, 0, 5, 0}, "9600"}, {"10", "11", "12"},
       {"9600", "9600", "9600"}, {"XX", "XX", "XX"}},
      {"no baud text after a missing file", {{0, 0, 0, 0, 0, 0}, ""}, {"X  ", "0", "XXX"},
       {"XXXX ", "", "XXXX "}, {"XX", "EV", "XX"}},
  };
  for (const auto& c : cases) {
    auto devices = state::make_device_state();
    fill_comm_fields(devices, c.config);
    for (int unit = 0; unit < state::unit_count; ++unit) {
      const auto& row = devices.comm_fields[static_cast<std::size_t>(unit)];
      const auto u = static_cast<std::size_t>(unit);
      EXPECT_EQ(row[state::comm_address].value, c.address[u]) << c.what << ", unit " << unit;
      EXPECT_EQ(row[state::comm_baud_rate].value, c.baud[u]) << c.what << ", unit " << unit;
      EXPECT_EQ(row[state::comm_parity].value, c.parity[u]) << c.what << ", unit " << unit;
    }
  }
}

}  // namespace
}  // namespace tarvok::shell
