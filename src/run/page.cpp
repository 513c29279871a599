#include "run/page.h"

#include "run/monitor.h"

namespace tarvok::run {

const page_description* find_page(const monitor& m, page_id id) {
  const int index = page_index(id);
  if (index < 0 || index >= page_count) return nullptr;
  return m.pages[static_cast<std::size_t>(index)];
}

const page_description* page_shown(const monitor& m) { return find_page(m, m.pos.current_screen); }

bool device_page_shown(const monitor& m) {
  const page_description* page = page_shown(m);
  return page != nullptr && is_device_page(*page);
}

}  // namespace tarvok::run
