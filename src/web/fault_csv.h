// A page of the fault history as CSV (RFC 4180: a header line, CRLF line
// ends, fields quoted where they hold a comma, a quote or a line break).
#pragma once

#include <string>

#include "view/fault_records.h"

namespace tarvok::web {

std::string fault_page_csv(const view::fault_page& page);

}  // namespace tarvok::web
