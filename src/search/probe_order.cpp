/*
 * Computes each probe from the one before it, with no state kept between calls. The address moves
 * fastest, then the rate, then the group.
 */
#include "search/probe_order.h"

#include <algorithm>
#include <array>

namespace tarvok::search {
namespace {

// Rate indices in the order a group tries them.
constexpr std::array<int, rates_per_group> rate_order{6, 0, 1, 2, 3, 4, 5};

int position_of_rate(int rate_index) {
  return static_cast<int>(std::find(rate_order.begin(), rate_order.end(), rate_index) - rate_order.begin());
}

// Address 14: (14 - 1) % 9 is 4, so its group starts at 10.
int group_start(int address) { return address - (address - first_address) % group_size; }
// The group from 253 would end at 261; the cap makes it 255.
int group_end(int address) { return std::min(group_start(address) + group_size - 1, last_address); }

}  // namespace

probe first_probe() { return probe{first_address, rate_order.front(), 0}; }

std::optional<probe> next_probe(const probe& p) {
  probe next = p;
  ++next.number;
  if (p.address < group_end(p.address)) {
    ++next.address;
    return next;
  }
  const int position = position_of_rate(p.rate_index);
  if (position + 1 < rates_per_group) {
    next.address = group_start(p.address);
    next.rate_index = rate_order[static_cast<std::size_t>(position + 1)];
    return next;
  }
  // Reached only at a group's last address and last rate.
  if (p.address >= last_address) return std::nullopt;
  next.address = p.address + 1;
  next.rate_index = rate_order.front();
  return next;
}

}  // namespace tarvok::search
