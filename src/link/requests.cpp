/*
 * Builds one table of queries at compile time by pairing each unit with the queries of its device
 * type, then looks rows up by request type or by unit and mnemonic. The spans and pointers given
 * out refer to this constant table, so they stay valid for the whole run.
 */
#include "link/requests.h"

#include <algorithm>
#include <array>

#include "devices/unit_slots.h"

namespace tarvok::link {
namespace {

constexpr std::size_t count_rows() {
  std::size_t n = 0;
  for (const devices::unit_slot& slot : devices::unit_slots) n += slot.type->queries.size();
  return n;
}

constexpr std::size_t row_count = count_rows();

constexpr std::array<request_row, row_count> make_rows() {
  std::array<request_row, row_count> rows{};
  std::size_t n = 0;
  for (int unit = 0; unit < devices::unit_count; ++unit) {
    for (const devices::query& q : devices::type_of(unit).queries) {
      // A type shared by two units yields a row for each, told apart by the number picked with the
      // unit index.
      rows[n++] = {q.number[static_cast<std::size_t>(unit)], unit, q.command, q.long_answer, q.decode, q.comm_field};
    }
  }
  std::sort(rows.begin(), rows.end(), [](const request_row& a, const request_row& b) { return a.type < b.type; });
  return rows;
}

constexpr std::array<request_row, row_count> rows = make_rows();

static_assert(std::none_of(rows.begin(), rows.end(), [](const request_row& r) { return r.type == request::none; }),
              "every query of a device type has a request number on each unit it can be");

// The two extra characters are "_" and the carriage return: "PACOS" needs a command of 7, so "PAC"
// cannot match it.
bool names(std::string_view command, std::string_view mnemonic) {
  return command.size() == mnemonic.size() + 2 && command.starts_with(mnemonic) && command[mnemonic.size()] == '_';
}

}  // namespace

std::span<const request_row> request_table() { return rows; }

const request_row* find_request(request type) {
  for (const request_row& r : rows) {
    if (r.type == type) return &r;
  }
  return nullptr;
}

request request_of(int unit, std::string_view mnemonic) {
  for (const request_row& r : rows) {
    if (r.unit == unit && names(r.command, mnemonic)) return r.type;
  }
  return request::none;
}

}  // namespace tarvok::link
