// The page's files (HTML, script, style sheet, icon), built into the
// program from src/web/assets, and their responses.
#pragma once

#include <span>
#include <string_view>

#include "web/http_exchange.h"

namespace tarvok::web {

struct embedded_file {
  std::string_view name;  // "status.js"
  std::string_view bytes;
};

// Every file of src/web/assets, by name (made at build time).
std::span<const embedded_file> embedded_files();

// The file with its content type; 404 for a name that is not there.
response asset_response(std::string_view name);

}  // namespace tarvok::web
