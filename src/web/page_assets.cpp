/*
 * Answers with an embedded file by its name, the content type taken from the name's ending.
 */
#include "web/page_assets.h"

#include <array>

namespace tarvok::web {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 4> content_types{{
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".svg", "image/svg+xml"},
}};

std::string_view content_type_of(std::string_view name) {
  for (const auto& [ending, type] : content_types) {
    if (name.ends_with(ending)) return type;
  }
  // Endings are compared with their case, so "A.CSS" ends up here too.
  return "application/octet-stream";
}

}  // namespace

response asset_response(std::string_view name) {
  for (const embedded_file& f : embedded_files()) {
    // The whole name must match an embedded one; no path is resolved, so "../x" is just another
    // unknown name and gets the 404.
    if (f.name != name) continue;
    response r;
    r.content_type = content_type_of(name);
    r.body = std::string(f.bytes);
    return r;
  }
  return error_response(404, "no such file: " + std::string(name));
}

}  // namespace tarvok::web
