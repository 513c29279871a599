// Text for HTML and for URLs: what a device or a query says never becomes markup.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "web/http_exchange.h"

namespace tarvok::web {

// &, <, >, " and ' as entities: safe in text and in quoted attribute values.
std::string html_escaped(std::string_view text);
// Percent-encoding of everything but letters, digits and -._~.
std::string url_encoded(std::string_view text);
// "a=1&b=x%20y", the empty values left out.
std::string query_string(const std::vector<name_value>& arguments);

}  // namespace tarvok::web
