// Opening a page: the one place that makes a page the one shown.
#pragma once

#include "screens/page_frame.h"
#include "screens/page_id.h"

namespace tarvok::run {
struct session;
}

namespace tarvok::pages {

// Shows the page of `id` and draws it from scratch; an id without a page
// leaves everything as it was. A device page restarts its poll cycle; behind
// the fault log and key definitions pages the status page's cycle goes on.
void open_page(run::session& m, screens::page_id id);

// Draws a device page on a cleared screen and returns its first selection.
using page_drawing = screens::selection (*)(run::session& m);
// A device page's opening: every field drawn, the page's first field
// selected, the poll cycle restarted.
void open_device_page(run::session& m, page_drawing draw);

}  // namespace tarvok::pages
