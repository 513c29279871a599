#include "pages/device_search.h"

#include "run/layer_contexts.h"
#include "run/session.h"
#include "search/communication_search.h"

namespace tarvok::pages {

void search_for_device(run::session& m, int unit) {
  const run::search_parts parts(m);
  const search::search_context& c = parts.context();
  if (!m.redundant()) search::acquire_transceiver(c);
  else if (unit == state::switch_unit) search::acquire_switch_unit(c);
  else search::acquire_through_switch(c, unit);
}

}  // namespace tarvok::pages
