#include "pages/page_table.h"

namespace tarvok::pages {
namespace {

void add(run::page_table& table, const run::page_description& page) {
  table[static_cast<std::size_t>(run::page_index(page.id))] = &page;
}

}  // namespace

run::page_table all_pages() {
  run::page_table table{};
  add(table, status_page());
  add(table, preselect_page());
  add(table, comm_util_page());
  add(table, fault_log_page());
  add(table, terminal_page());
  add(table, key_definitions_page());
  return table;
}

}  // namespace tarvok::pages
