// What the switch unit answers when it has found a transceiver on its link:
// "Address = 11" CR "Rate = 9600" CR "Par = EV" CR.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvok::search {

struct unit_report {
  std::optional<std::string> address;
  std::optional<std::string> rate;
  std::optional<std::string> parity;
};

// Each piece is the text after a "= " up to the next carriage return: the
// answer's first "= " for the address, the first after "Rate" for the rate,
// the first after "Par" for the parity. A piece that is not there stays empty.
unit_report read_unit_report(std::string_view answer);

}  // namespace tarvok::search
