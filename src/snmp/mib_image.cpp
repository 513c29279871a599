/*
 * Collects entries in a vector, sorts them once and then answers lookups by binary search. find()
 * and next_after() rely on that order, so finish() must follow the last add().
 */
#include "snmp/mib_image.h"

#include <algorithm>

namespace tarvok::snmp {

// Compares number by number, and a prefix comes before its extensions: {1, 3} < {1, 3, 1} < {1,
// 4}.
bool oid_less(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

void mib_image::add(oid_path name, mib_value value) { entries_.push_back({std::move(name), std::move(value)}); }

void mib_image::finish() {
  std::sort(entries_.begin(), entries_.end(), [](const mib_entry& a, const mib_entry& b) { return oid_less(a.name, b.name); });
}

const mib_entry* mib_image::find(std::span<const std::uint32_t> name) const {
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), name,
                                   [](const mib_entry& e, std::span<const std::uint32_t> n) { return oid_less(e.name, n); });
  // The search stops at the first name not less than the one asked for, which may be a different
  // one, hence the equality test.
  if (at == entries_.end() || !std::equal(at->name.begin(), at->name.end(), name.begin(), name.end())) return nullptr;
  return &*at;
}

const mib_entry* mib_image::next_after(std::span<const std::uint32_t> name) const {
  // The name need not exist: asking after a bare prefix gives the first instance beneath it.
  const auto at = std::upper_bound(entries_.begin(), entries_.end(), name,
                                   [](std::span<const std::uint32_t> n, const mib_entry& e) { return oid_less(n, e.name); });
  return at == entries_.end() ? nullptr : &*at;
}

}  // namespace tarvok::snmp
