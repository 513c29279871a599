// Every query the terminal sends, one row each, made from the two device
// descriptions: the device it goes to, the command text, whether it waits the
// long answer time and which decoder reads its answer. The poll rotation, the
// answer route, the silent-device rule and the decoder fuzzer all read this
// one table.
#pragma once

#include <span>
#include <string_view>

#include "link/request_numbers.h"

namespace tarvok::link {

struct request_row {
  request type;
  int unit;                  // 0 switch unit, 1 unit A, 2 unit B
  std::string_view command;  // mnemonic, "_" and carriage return
  bool long_timeout;
  decoder decode;
  int comm_field;            // the comm/util field a comm_value answer fills; -1 otherwise
};

// All rows, in request number order.
std::span<const request_row> request_table();
// The row of a request type; null for `none` and any number without a row.
const request_row* find_request(request type);
// The request that asks `unit` for `mnemonic` ("PACOS"); none when its device has no such query.
request request_of(int unit, std::string_view mnemonic);

}  // namespace tarvok::link
