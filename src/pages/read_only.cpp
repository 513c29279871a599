/*
 * Tests the read-only flag first, so a normal run gets false and no notice.
 */
#include "pages/read_only.h"

#include <string>

namespace tarvok::pages {

bool refused_as_read_only(const run::page_parts& p, std::string_view what) {
  if (!p.read_only) return false;
  screens::show_operator_notice(p.notices, "read-only: " + std::string(what));
  return true;
}

}  // namespace tarvok::pages
