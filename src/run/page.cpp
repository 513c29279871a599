/*
 * Looks pages up in the session's table by id and works out which page's rotation is being polled.
 * find_page does the indexing for the others, so an id outside the table and an empty entry both
 * come back as null.
 */
#include "run/page.h"

#include "run/session.h"

namespace tarvok::run {

const page_description* find_page(const session& m, screens::page_id id) {
  const int index = screens::page_index(id);
  if (index < 0 || index >= screens::page_count) return nullptr;
  return m.pages[static_cast<std::size_t>(index)];
}

const page_description* page_shown(const session& m) { return find_page(m, m.pos.current_screen); }

const page_description& page_shown_or_blank(const session& m) {
  static const page_description none{};
  const page_description* page = page_shown(m);
  return page != nullptr ? *page : none;
}

bool device_page_shown(const session& m) {
  const page_description* page = page_shown(m);
  return page != nullptr && is_device_page(*page);
}

const page_description* polled_page(const session& m) {
  const page_description* page = page_shown(m);
  if (page == nullptr || page->owns_line) return nullptr;
  return is_device_page(*page) ? page : find_page(m, screens::page_id::status);
}

bool polled_page_shown(const session& m) {
  const page_description* polled = polled_page(m);
  // Before the first page is drawn both pointers are null and would compare equal, hence the first
  // test.
  return polled != nullptr && polled == page_shown(m);
}

}  // namespace tarvok::run
