// The order in which a search calls the bus: addresses in groups of nine
// (1 to 9, 10 to 18, ..., 253 to 255), each group at 19200 baud first and
// then 9600 down to 300, so that low addresses come early at every rate.
#pragma once

#include <optional>

namespace tarvok::search {

inline constexpr int first_address = 1;
inline constexpr int last_address = 255;
inline constexpr int group_size = 9;
inline constexpr int rates_per_group = 7;
inline constexpr int probe_total = last_address * rates_per_group;  // every address at every rate

struct probe {
  int address = first_address;
  int rate_index = 6;  // `user_br` numbering
  int number = 0;      // probes before this one in the whole search
  bool operator==(const probe&) const = default;
};

// The first probe of a search: address 1 at 19200 baud.
probe first_probe();
// The probe after `p`; nullopt after the last address of the last group at 300 baud.
std::optional<probe> next_probe(const probe& p);

}  // namespace tarvok::search
