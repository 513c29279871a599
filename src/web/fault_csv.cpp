/*
 * Writes the records of a page as CSV rows, every value going through add_field, so that quoting
 * is decided in one place.
 */
#include "web/fault_csv.h"

#include "view/time_text.h"

namespace tarvok::web {
namespace {

void add_field(std::string& out, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += field;
    return;
  }
  out += '"';
  for (const char c : field) {
    // A quote within a quoted field is doubled: a"b is written "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

std::string fault_page_csv(const view::fault_page& page) {
  std::string out = "time,device,equipment,item,text\r\n";
  for (const view::fault_record& r : page.records) {
    // A record without unix_ms gets an empty first field, which keeps the later columns in place.
    add_field(out, r.unix_ms ? view::iso8601_local(*r.unix_ms) : std::string());
    for (std::string_view field : {std::string_view(r.device), std::string_view(r.equipment),
                                   std::string_view(r.item), std::string_view(r.text)}) {
      out += ',';
      add_field(out, field);
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace tarvok::web
