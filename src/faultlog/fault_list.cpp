/*
 * Keeps the ring's links, the free list and the counters in step as records come and go. Index 0
 * is the sentinel, so linking at either end needs no special case, and a removed node's index goes
 * to free_ for take_node() to hand out again.
 */
#include "faultlog/fault_list.h"

#include <new>

namespace tarvok::faultlog {

bool fault_list::append(std::string_view date, std::string_view time, std::string_view equipment,
                        std::string_view fault) noexcept {
  try {
    // Whatever can run out of memory comes before the first link is touched, so a failed append
    // leaves the ring and the counts as they were.
    const packed_record record = texts_.pack(date.substr(0, date_size), time.substr(0, time_size),
                                             equipment.substr(0, equipment_size), fault.substr(0, fault_size));
    const std::uint32_t added = take_node();
    node& n = node_at(added);
    n.record = record;
    n.prev = sentinel_.prev;
    n.next = 0;
    node_at(sentinel_.prev).next = added;
    sentinel_.prev = added;
    ++count_;
    ++unsaved_appends_;
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

fault_list::iterator fault_list::remove(iterator entry) noexcept {
  if (entry.at_ == 0) return entry;
  node& n = node_at(entry.at_);
  const std::uint32_t successor = n.next;
  node_at(n.prev).next = n.next;
  node_at(n.next).prev = n.prev;
  // next now links the free list, which is why the successor was read first.
  n.next = free_;
  free_ = entry.at_;
  --count_;
  removed_ = true;
  return {this, successor};
}

void fault_list::remove_all() noexcept {
  sentinel_ = node{};
  blocks_.clear();
  used_ = 0;
  free_ = 0;
  count_ = 0;
  texts_.clear();
  removed_ = true;
}

fault_entry fault_list::entry(iterator at) const {
  record_fields f;
  fields(at, f);
  return fault_entry{std::string(f.date), std::string(f.time), std::string(f.equipment), std::string(f.fault)};
}

std::uint32_t fault_list::take_node() {
  if (free_ != 0) {
    const std::uint32_t taken = free_;
    free_ = node_at(taken).next;
    return taken;
  }
  // With one block full, used_ is 4096 and equals 1 * 4096, so a second block is added and 4097
  // returned, which slot() finds at place 0 of block 1.
  if (used_ == blocks_.size() * block_nodes) {
    blocks_.reserve(blocks_.size() + 1);
    blocks_.push_back(std::make_unique_for_overwrite<node[]>(block_nodes));
  }
  return ++used_;
}

}  // namespace tarvok::faultlog
