// Opening a device page: the screen from scratch, every field drawn, the
// page's first field selected, the poll cycle restarted.
#pragma once

#include "run/page_id.h"
#include "screens/page_frame.h"

namespace tarvok::run {
struct monitor;
}

namespace tarvok::input {

// Draws the page on a cleared screen and returns its first selection.
using page_drawing = screens::selection (*)(run::monitor& m);

void open_device_page(run::monitor& m, run::page_id id, page_drawing draw);
// Opens a page if it is built; a page not built yet leaves everything as it was.
void open_page(run::monitor& m, run::page_id id);

}  // namespace tarvok::input
