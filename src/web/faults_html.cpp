/*
 * Builds the fault history page as one string: the head, the filter form, then either the error or
 * the table with its paging. The request's arguments go back into the form and the links, so that
 * the form shows what was asked and each link keeps the filter. Text from the request or a record
 * passes through html_escaped before it is joined to the markup.
 */
#include "web/faults_html.h"

#include <array>

#include "view/time_text.h"
#include "web/html_text.h"

namespace tarvok::web {
namespace {

std::string given(const request& r, std::string_view name) { return std::string(r.argument(name).value_or("")); }

std::string head() {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<title>tarvok: fault history</title>\n<link rel=\"stylesheet\" href=\"/static/style.css\">\n"
         "<link rel=\"icon\" href=\"/static/icon.svg\">\n</head>\n<body class=\"history\">\n"
         "<nav class=\"bar\"><a href=\"/\">Status</a><a href=\"/faults\" aria-current=\"page\">Fault history</a>"
         "</nav>\n<main>\n<h1>Fault history</h1>\n";
}

std::string device_choice(const request& r) {
  constexpr std::array<std::pair<std::string_view, std::string_view>, 4> devices{{
      {"", "any"}, {"switch", "switch unit"}, {"A", "unit A"}, {"B", "unit B"}}};
  // The empty value stands for any device: the form then sends `device=`, which read_fault_query
  // skips.
  const std::string chosen = given(r, "device");
  std::string out = "<label>Device <select name=\"device\">";
  for (const auto& [value, text] : devices) {
    out += "<option value=\"" + std::string(value) + "\"" + (chosen == value ? " selected" : "") + ">" +
           std::string(text) + "</option>";
  }
  return out + "</select></label>\n";
}

// Only the value is escaped. Label, name and type go into the markup as they are, so they must be
// fixed text, as in filter_form.
std::string input(const request& r, std::string_view label, std::string_view name, std::string_view type) {
  return "<label>" + std::string(label) + " <input type=\"" + std::string(type) + "\" name=\"" + std::string(name) +
         "\" value=\"" + html_escaped(given(r, name)) + "\"></label>\n";
}

// The form has no offset field, so a changed filter starts again at the first record.
std::string filter_form(const request& r) {
  return "<form class=\"filter\" method=\"get\" action=\"/faults\">\n" + device_choice(r) +
         input(r, "Item", "item", "text") + input(r, "From", "since", "date") + input(r, "To", "until", "date") +
         "<button type=\"submit\">Show</button>\n</form>\n";
}

// "2027-01-03 14:05:09" of the record's ISO 8601 time, the whole of it in the attribute.
std::string time_cell(const view::fault_record& r) {
  // Without unix_ms there is no ISO time for a time element, so the record's own date and time
  // text is shown.
  if (!r.unix_ms) return "<td>" + html_escaped(r.date + " " + r.time) + "</td>";
  const std::string iso = view::iso8601_local(*r.unix_ms);
  // In 2027-01-03T14:05:09 and its offset, the first 10 characters are the date and the 8 from
  // position 11 the time; the T between them becomes a space.
  return "<td><time datetime=\"" + iso + "\">" + iso.substr(0, 10) + " " + iso.substr(11, 8) + "</time></td>";
}

std::string table(const view::fault_page& page) {
  if (page.records.empty()) return "<p class=\"none\">No fault recorded matches.</p>\n";
  std::string out =
      "<table class=\"faults\">\n<thead><tr><th>Time</th><th>Device</th><th>Item</th><th>Fault</th></tr></thead>"
      "\n<tbody>\n";
  for (const view::fault_record& f : page.records) {
    out += "<tr>" + time_cell(f) + "<td>" + html_escaped(f.equipment) + "</td><td class=\"item\">" +
           html_escaped(f.item) + "</td><td>" + html_escaped(f.text) + "</td></tr>\n";
  }
  return out + "</tbody>\n</table>\n";
}

// The same query at another offset.
std::string link_at(const request& r, std::size_t offset, std::string_view path) {
  std::vector<name_value> arguments;
  // The old offset is dropped before the new one is added, so the link never carries two. An
  // offset of 0 is left out, being the default.
  for (const auto& a : r.query) {
    if (a.first != "offset") arguments.push_back(a);
  }
  if (offset > 0) arguments.emplace_back("offset", std::to_string(offset));
  const std::string query = query_string(arguments);
  // Escaped as a whole because callers put it straight into an href; they must not escape it
  // again.
  return html_escaped(std::string(path) + (query.empty() ? "" : "?" + query));
}

std::string paging(const request& r, const view::fault_page& page, const view::fault_filter& filter) {
  const std::size_t shown = page.records.size();
  // Positions count from 1 for the reader: offset 100 with 50 records shown reads "101 to 150".
  std::string out = "<p class=\"count\">" +
                    (shown == 0 ? std::string("None") : std::to_string(filter.offset + 1) + " to " +
                                                            std::to_string(filter.offset + shown)) +
                    " of " + std::to_string(page.matching) + " matching, " + std::to_string(page.total) +
                    " in the history</p>\n<nav class=\"pages\">";
  if (filter.offset > 0) {
    // The comparison keeps the unsigned subtraction from wrapping: with limit 100, offset 250 goes
    // back to 150, and offset 30 to 0.
    const std::size_t newer = filter.offset > filter.limit ? filter.offset - filter.limit : 0;
    out += "<a rel=\"prev\" href=\"" + link_at(r, newer, "/faults") + "\">Newer</a>";
  }
  // The next page starts after the records shown, not a full limit further on; when the last match
  // is shown there is no link.
  if (filter.offset + shown < page.matching) {
    out += "<a rel=\"next\" href=\"" + link_at(r, filter.offset + shown, "/faults") + "\">Older</a>";
  }
  const std::string api = link_at(r, filter.offset, "/api/v1/faults");
  // The link is already escaped, so the joining ampersand is written escaped too. `format` cannot
  // be in it yet, as the page's own query refuses that argument.
  out += "<a href=\"" + api + "\">JSON</a><a href=\"" + api + (api.find('?') == std::string::npos ? "?" : "&amp;") +
         "format=csv\">CSV</a>";
  return out + "</nav>\n";
}

}  // namespace

std::string faults_html(const request& r, const view::fault_page& page, const view::fault_filter& filter,
                        const std::string& error) {
  std::string out = head() + filter_form(r);
  // With an error, page and filter are not used; the form above still shows what was given, to be
  // corrected.
  if (!error.empty()) {
    out += "<p class=\"error\">" + html_escaped(error) + "</p>\n";
  } else {
    out += table(page) + paging(r, page, filter);
  }
  return out + "</main>\n</body>\n</html>\n";
}

}  // namespace tarvok::web
