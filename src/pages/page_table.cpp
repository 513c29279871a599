/*
 * Gathers the page descriptions into one table indexed by page id, with the list checked at
 * compile time.
 */
#include "pages/page_table.h"

#include <array>

namespace tarvok::pages {
namespace {

using screens::page_id;

// Holds a function, not the description itself: a function's address is a constant expression, so
// the list can be constexpr although the descriptions are defined elsewhere.
struct page_entry {
  page_id id;
  const run::page_description& (*description)();
};

// In id order, one entry for every id but `none`.
constexpr std::array<page_entry, screens::page_count - 1> entries{{
    {page_id::status, status_page},
    {page_id::preselect, preselect_page},
    {page_id::comm_util, comm_util_page},
    {page_id::terminal, terminal_page},
    {page_id::fault_log, fault_log_page},
    {page_id::key_definitions, key_definitions_page},
}};

// Ids count from 1, so entry 0 must have index 1, entry 1 index 2, and so on.
constexpr bool in_id_order() {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (screens::page_index(entries[i].id) != static_cast<int>(i) + 1) return false;
  }
  return true;
}
static_assert(in_id_order(), "every page id has its entry, in id order");

}  // namespace

run::page_table all_pages() {
  run::page_table table{};
  for (const page_entry& entry : entries) {
    const run::page_description& page = entry.description();
    table[static_cast<std::size_t>(screens::page_index(page.id))] = &page;
  }
  return table;
}

}  // namespace tarvok::pages
