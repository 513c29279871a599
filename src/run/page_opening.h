// Opening a page: the one place that makes a page the one shown.
#pragma once

#include "screens/page_id.h"

namespace tarvok::run {
struct session;

// Shows the page of `id` and draws it from scratch; an id without a page
// leaves everything as it was. A device page restarts its poll cycle, with
// its first field selected; behind the fault log and key definitions pages
// the status page's cycle goes on.
void open_page(session& m, screens::page_id id);

}  // namespace tarvok::run
