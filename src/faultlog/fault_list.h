// The fault history in memory, oldest first: a ring of records linked both
// ways through a sentinel, which end() designates. next() and prev() walk it
// as the fault log screen browses. The records are packed (record_texts.h)
// and live in blocks of a fixed size, so a history of any length costs about
// 24 bytes a record and growing it never copies what is there; removed
// records' places are used again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

#include "faultlog/fault_entry.h"
#include "faultlog/record_texts.h"

namespace tarvok::faultlog {

class fault_list {
  struct node {
    packed_record record;
    std::uint32_t prev = 0;
    std::uint32_t next = 0;
  };

 public:
  // Designates one record, or the sentinel; stays good until that record is
  // removed. Reading it gives the record's texts as a fault_entry.
  class iterator {
   public:
    struct arrow {
      fault_entry entry;
      const fault_entry* operator->() const { return &entry; }
    };
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = fault_entry;
    using difference_type = std::ptrdiff_t;
    using reference = fault_entry;
    using pointer = arrow;

    iterator() = default;
    fault_entry operator*() const { return list_->entry(*this); }
    arrow operator->() const { return {**this}; }
    iterator& operator++() {
      at_ = list_->node_at(at_).next;
      return *this;
    }
    iterator& operator--() {
      at_ = list_->node_at(at_).prev;
      return *this;
    }
    iterator operator++(int) {
      const iterator before = *this;
      ++*this;
      return before;
    }
    iterator operator--(int) {
      const iterator before = *this;
      --*this;
      return before;
    }
    bool operator==(const iterator&) const = default;

   private:
    friend class fault_list;
    iterator(const fault_list* list, std::uint32_t at) : list_(list), at_(at) {}
    const fault_list* list_ = nullptr;
    std::uint32_t at_ = 0;
  };
  using const_iterator = iterator;

  fault_list() = default;
  fault_list(fault_list&&) noexcept = default;
  fault_list& operator=(fault_list&&) noexcept = default;

  // Links a record after the tail, each text cut to its size; false when no memory is left.
  bool append(std::string_view date, std::string_view time, std::string_view equipment, std::string_view fault) noexcept;
  bool append(const fault_entry& entry) noexcept { return append(entry.date, entry.time, entry.equipment, entry.fault); }
  // Unlinks one record (the sentinel is never removed); returns its successor.
  // Removing the tail makes its predecessor the tail.
  iterator remove(iterator entry) noexcept;
  void remove_all() noexcept;

  // What happened since the history file last matched the list: records
  // appended after the newest saved one, and whether any were removed (then
  // the file can only be written whole).
  std::size_t unsaved_appends() const noexcept { return unsaved_appends_; }
  bool removed_since_save() const noexcept { return removed_; }
  bool changed() const noexcept { return removed_ || unsaved_appends_ > 0; }
  void mark_saved() noexcept {
    removed_ = false;
    unsaved_appends_ = 0;
  }

  std::size_t count() const noexcept { return count_; }
  bool empty() const noexcept { return count_ == 0; }

  // The newest record, or the sentinel when the list is empty.
  iterator tail() const noexcept { return {this, sentinel_.prev}; }
  iterator begin() const noexcept { return {this, sentinel_.next}; }
  iterator end() const noexcept { return {this, 0}; }

  // One step along the ring: after the last record comes the sentinel, after
  // the sentinel the first record (and the other way round for prev).
  iterator next(iterator at) const noexcept { return ++at; }
  iterator prev(iterator at) const noexcept { return --at; }

  // The record's texts without copying them; `out` must outlive their use.
  void fields(iterator at, record_fields& out) const { texts_.unpack(node_at(at.at_).record, out); }
  fault_entry entry(iterator at) const;

 private:
  static constexpr std::size_t block_nodes = 4096;

  const node& node_at(std::uint32_t at) const { return at == 0 ? sentinel_ : slot(at); }
  node& node_at(std::uint32_t at) { return at == 0 ? sentinel_ : slot(at); }
  node& slot(std::uint32_t at) const { return blocks_[(at - 1) / block_nodes][(at - 1) % block_nodes]; }
  std::uint32_t take_node();  // throws std::bad_alloc

  node sentinel_;                            // index 0; linked to itself when the list is empty
  std::vector<std::unique_ptr<node[]>> blocks_;  // node i (from 1) is block (i-1)/block_nodes
  std::uint32_t used_ = 0;                   // nodes ever handed out of the blocks
  std::uint32_t free_ = 0;                   // the first removed node, linked through next; 0: none
  std::size_t count_ = 0;
  record_texts texts_;
  std::size_t unsaved_appends_ = 0;
  bool removed_ = false;
};

}  // namespace tarvok::faultlog
