#include "faultlog/fault_list.h"

#include <new>
#include <utility>

namespace tarvok::faultlog {

fault_entry* fault_list::append(fault_entry entry) noexcept {
  try {
    fault_entry* added = &entries_.emplace_back(std::move(entry));
    changed_ = true;
    return added;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

fault_list::iterator fault_list::remove(const_iterator entry) noexcept {
  if (entry == end()) return entries_.erase(entry, entry);
  changed_ = true;
  return entries_.erase(entry);
}

}  // namespace tarvok::faultlog
