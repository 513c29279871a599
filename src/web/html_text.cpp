/*
 * Escapes text byte by byte for markup and for URLs. query_string joins its pairs with a bare &,
 * so its result still needs html_escaped before it goes into an attribute.
 */
#include "web/html_text.h"

namespace tarvok::web {

std::string html_escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string url_encoded(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // Unsigned, so that bytes from 0x80 up index hex within 0 to 15: 0xE9 gives 14 and 9, "%E9".
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += hex[b >> 4];
      out += hex[b & 15];
    }
  }
  return out;
}

std::string query_string(const std::vector<name_value>& arguments) {
  std::string out;
  for (const auto& [name, value] : arguments) {
    // Skipped before the separator is added: a="" and b="x" give "b=x", with no stray &.
    if (value.empty()) continue;
    if (!out.empty()) out += '&';
    out += url_encoded(name) + "=" + url_encoded(value);
  }
  return out;
}

}  // namespace tarvok::web
