/*
 * Tells a caller to drop its action on true, the operator notice having already been shown.
 */
#include "pages/read_only.h"

#include <string>

#include "pages/operator_notice.h"
#include "run/session.h"

namespace tarvok::pages {

bool refused_as_read_only(run::session& m, std::string_view what) {
  if (!m.platform.read_only) return false;
  show_operator_notice(m, "read-only: " + std::string(what));
  return true;
}

}  // namespace tarvok::pages
