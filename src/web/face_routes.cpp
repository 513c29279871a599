/*
 * Binds the paths of the HTTP face to the functions that answer them. Each handler takes the
 * request and the sources and returns a whole response. Those with arguments read them first, and
 * answer 400 with the reader's own error text when they do not read. The commands are defined
 * elsewhere and only entered in the table here, with the access they need.
 */
#include "web/face_routes.h"

#include <array>

#include "web/audit_json.h"
#include "web/command_routes.h"
#include "web/event_stream.h"
#include "web/fault_csv.h"
#include "web/fault_json.h"
#include "web/fault_query.h"
#include "web/faults_html.h"
#include "web/health.h"
#include "web/json_text.h"
#include "web/page_assets.h"
#include "web/state_json.h"

namespace tarvok::web {
namespace {

response json_response(const nlohmann::ordered_json& value) {
  response r;
  r.content_type = "application/json";
  r.body = json_text(value) + "\n";
  return r;
}

response state(const request&, const face_sources& s) { return json_response(state_json(s.view)); }

response faults_api(const request& r, const face_sources& s) {
  // The API allows `format`, so this one path answers JSON or CSV; faults_page passes false, which
  // makes `format` an unknown argument there.
  const fault_query_reading q = read_fault_query(r, true);
  if (!q.query) return error_response(400, q.error);
  const view::fault_page page = view::find_faults(s.faults, q.query->filter);
  if (!q.query->csv) return json_response(fault_page_json(page, q.query->filter));
  response csv;
  csv.content_type = "text/csv; charset=utf-8; header=present";
  csv.body = fault_page_csv(page);
  return csv;
}

response faults_page(const request& r, const face_sources& s) {
  const fault_query_reading q = read_fault_query(r, false);
  response page;
  page.content_type = "text/html; charset=utf-8";
  if (!q.query) {
    page.status = 400;
    // A browser gets the page again with its form and the error, not a bare error response. The
    // empty page and filter are not looked at when there is an error text.
    page.body = faults_html(r, {}, {}, q.error);
  } else {
    page.body = faults_html(r, view::find_faults(s.faults, q.query->filter), q.query->filter, "");
  }
  return page;
}

response events(const request& r, const face_sources& s) {
  const stream_position start = stream_position_of(r);
  // Naming no event at all is not an error: start.after is then empty and the stream begins at the
  // end of the log.
  if (!start.error.empty()) return error_response(400, start.error);
  response stream;
  stream.content_type = "text/event-stream";
  // A proxy in front (nginx) would otherwise hold the events back in its buffer.
  stream.headers.emplace_back("X-Accel-Buffering", "no");
  // A HEAD request gets the same headers but no stream body, which would otherwise stay open for
  // events it never reads.
  if (r.method != "HEAD") stream.stream = std::make_unique<event_stream_body>(s.events, start.after);
  return stream;
}

response metrics(const request&, const face_sources& s) {
  response r;
  r.content_type = "text/plain; version=0.0.4; charset=utf-8";
  // The text is made by a call at each request. metrics_text must hold a function, since calling
  // an empty std::function throws.
  r.body = s.metrics_text();
  return r;
}

response audit_api(const request& r, const face_sources& s) {
  const audit_query q = read_audit_query(r);
  if (!q.limit) return error_response(400, q.error);
  return json_response(audit_json(s.audit, *q.limit));
}

response healthz(const request&, const face_sources& s) {
  const health h = health_of(s.view);
  return text_response(h.status, h.text);
}

// The size must be kept equal to the number of rows: too many rows do not compile, but too few
// would leave empty routes at the end. A row that names no access takes the default of `route`, so
// a new path that changes anything must say route_access::command itself.
constexpr std::array<route, 17> routes{{
    {"GET", "/", [](const request&, const face_sources&) { return asset_response("status.html"); }},
    {"GET", "/static/status.js", [](const request&, const face_sources&) { return asset_response("status.js"); }},
    {"GET", "/static/style.css", [](const request&, const face_sources&) { return asset_response("style.css"); }},
    {"GET", "/static/icon.svg", [](const request&, const face_sources&) { return asset_response("icon.svg"); }},
    {"GET", "/faults", faults_page},
    {"GET", "/metrics", metrics},
    {"GET", "/healthz", healthz, route_access::open},
    {"GET", "/api/v1/state", state},
    {"GET", "/api/v1/faults", faults_api},
    {"GET", "/api/v1/events", events},
    {"GET", "/favicon.ico", [](const request&, const face_sources&) { return asset_response("icon.svg"); }},
    {"GET", "/api/v1/audit", audit_api},
    {"POST", "/api/v1/devices/{}/fields/{}", set_field, route_access::command},
    {"POST", "/api/v1/paths/{}", switch_path, route_access::command},
    {"POST", "/api/v1/faults/clear-latches", clear_fault_latches, route_access::command},
    {"DELETE", "/api/v1/faults/{}", remove_fault, route_access::command},
    {"DELETE", "/api/v1/faults", remove_all_faults, route_access::command},
}};

}  // namespace

// The span points into a constant with static storage, so it stays valid for the whole run.
std::span<const route> face_routes() { return routes; }

}  // namespace tarvok::web
