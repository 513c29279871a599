// /faults: the fault history as a page of its own, newest first, with a
// form that filters it by device, item and dates and links to the pages
// before and after. Served whole, no script needed.
#pragma once

#include <string>

#include "view/fault_records.h"
#include "web/http_exchange.h"

namespace tarvok::web {

// `page` is what the query found; `error` (not empty) says why the query was refused.
std::string faults_html(const request& r, const view::fault_page& page, const view::fault_filter& filter,
                        const std::string& error);

}  // namespace tarvok::web
