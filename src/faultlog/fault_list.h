// The fault history in memory, oldest first. end() is the sentinel: next() and
// prev() walk the list as a ring through it, as the fault log screen browses.
#pragma once

#include <cstddef>
#include <list>

#include "faultlog/fault_entry.h"

namespace tarvok::faultlog {

class fault_list {
 public:
  using iterator = std::list<fault_entry>::iterator;
  using const_iterator = std::list<fault_entry>::const_iterator;

  // Links the entry after the tail and returns it; nullptr when no memory is left.
  fault_entry* append(fault_entry entry) noexcept;
  // Unlinks one entry (the sentinel is never removed); returns its successor.
  // Removing the tail makes its predecessor the tail.
  iterator remove(const_iterator entry) noexcept;
  void remove_all() noexcept {
    entries_.clear();
    changed_ = true;
  }

  // Whether entries came or went since the history file last matched the list.
  bool changed() const noexcept { return changed_; }
  void mark_saved() noexcept { changed_ = false; }

  std::size_t count() const noexcept { return entries_.size(); }
  bool empty() const noexcept { return entries_.empty(); }

  // The newest entry, or the sentinel when the list is empty.
  iterator tail() noexcept { return empty() ? end() : std::prev(end()); }
  const_iterator tail() const noexcept { return empty() ? end() : std::prev(end()); }

  iterator begin() noexcept { return entries_.begin(); }
  iterator end() noexcept { return entries_.end(); }
  const_iterator begin() const noexcept { return entries_.begin(); }
  const_iterator end() const noexcept { return entries_.end(); }

  // One step along the ring: after the last entry comes the sentinel, after the
  // sentinel the first entry (and the other way round for prev).
  const_iterator next(const_iterator at) const noexcept { return at == end() ? begin() : std::next(at); }
  const_iterator prev(const_iterator at) const noexcept { return at == begin() ? end() : std::prev(at); }
  iterator next(iterator at) noexcept { return at == end() ? begin() : std::next(at); }
  iterator prev(iterator at) noexcept { return at == begin() ? end() : std::prev(at); }

 private:
  std::list<fault_entry> entries_;
  bool changed_ = false;
};

}  // namespace tarvok::faultlog
