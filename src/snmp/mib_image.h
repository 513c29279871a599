// The whole subtree at one moment, in OID order: what a GET finds and a
// GETNEXT walks. The tables add their cells in any order; finish() sorts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "snmp/mib_value.h"

namespace tarvok::snmp {

class mib_image {
 public:
  void add(oid_path name, mib_value value);
  void finish();

  // The instance of exactly that name; null when there is none.
  const mib_entry* find(std::span<const std::uint32_t> name) const;
  // The first instance after `name` in OID order; null past the last.
  const mib_entry* next_after(std::span<const std::uint32_t> name) const;

  const std::vector<mib_entry>& entries() const { return entries_; }

 private:
  std::vector<mib_entry> entries_;
};

bool oid_less(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b);

}  // namespace tarvok::snmp
