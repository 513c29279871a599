// The face's routes: only the paths of the table exist, other methods are
// refused with the ones the path has, HEAD is answered as GET, and each
// route gives its kind of content.
#include <gtest/gtest.h>

#include "face_fixture.h"
#include "platform/files/line_appending.h"
#include "web/face_routes.h"

namespace tarvok::web {
namespace {

response answer(const face_fixture& f, std::string method, std::string path,
                std::vector<name_value> query = {}, std::vector<name_value> headers = {}) {
  // The request goes through the real table of routes with an empty body and no headers unless
  // given, so by default it carries neither a token nor a Host.
  return route_request(face_routes(),
                       {std::move(method), std::move(path), std::move(query), std::move(headers), "", {}}, f.sources());
}

TEST(FaceRoutes, EveryPathAndMethod) {
  struct row {
    const char* method;
    const char* path;
    int status;
    const char* content_type;  // its start
  };
  // The statuses tell three cases apart: 404 for a path that no row has, whatever the method, 405
  // for a known path without that method, and 401 for a known command sent without a token. Paths
  // are compared as they stand, so a trailing slash makes another path.
  const row rows[] = {
      {"GET", "/", 200, "text/html"},
      {"HEAD", "/", 200, "text/html"},
      {"GET", "/static/status.js", 200, "text/javascript"},
      {"GET", "/static/style.css", 200, "text/css"},
      {"GET", "/static/icon.svg", 200, "image/svg+xml"},
      {"GET", "/favicon.ico", 200, "image/svg+xml"},
      {"GET", "/faults", 200, "text/html"},
      {"GET", "/metrics", 200, "text/plain; version=0.0.4"},
      {"GET", "/healthz", 200, "text/plain"},
      {"GET", "/api/v1/state", 200, "application/json"},
      {"GET", "/api/v1/faults", 200, "application/json"},
      {"GET", "/api/v1/events", 200, "text/event-stream"},
      {"HEAD", "/api/v1/events", 200, "text/event-stream"},
      {"GET", "/api/v1/audit", 200, "application/json"},
      // The commands are there, for an operator's token alone.
      {"POST", "/api/v1/devices/A/fields/UCF", 401, "application/json"},
      {"POST", "/api/v1/paths/uplink", 401, "application/json"},
      {"POST", "/api/v1/faults/clear-latches", 401, "application/json"},
      {"DELETE", "/api/v1/faults/1", 401, "application/json"},
      {"DELETE", "/api/v1/faults", 401, "application/json"},
      {"GET", "/api/v1/devices/A/fields/UCF", 405, "application/json"},
      {"DELETE", "/api/v1/state", 405, "application/json"},
      // Nothing else is there, and nothing is looked up in a folder.
      {"GET", "/api/v1/state/", 404, "application/json"},
      {"GET", "/static/../CMakeLists.txt", 404, "application/json"},
      {"GET", "/static/status.html", 404, "application/json"},
      {"GET", "/index.html", 404, "application/json"},
      {"GET", "", 404, "application/json"},
      {"POST", "/api/v1/state", 405, "application/json"},
      {"DELETE", "/faults", 405, "application/json"},
      {"PUT", "/nowhere", 404, "application/json"},
  };
  const face_fixture f;
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.method) + " " + r.path);
    const response got = answer(f, r.method, r.path);
    EXPECT_EQ(got.status, r.status);
    // Only the start is compared, so a parameter such as a charset may follow.
    EXPECT_TRUE(got.content_type.starts_with(r.content_type)) << got.content_type;
    // A body may be missing in two cases: an event stream, whose content comes later, and HEAD.
    // The std::string makes this a comparison of text and not of pointers.
    EXPECT_FALSE(got.body.empty() && !got.stream && r.method != std::string("HEAD"));
  }
}

TEST(FaceRoutes, ARefusedMethodNamesTheOnesThePathHas) {
  const face_fixture f;
  const response got = answer(f, "POST", "/metrics");
  ASSERT_EQ(got.status, 405);
  ASSERT_EQ(got.headers.size(), 1u);
  // The path answers HEAD without being asked about it here, so the Allow header must name it
  // beside GET.
  EXPECT_EQ(got.headers[0], (name_value{"Allow", "GET, HEAD"}));
}

TEST(FaceRoutes, HeadOfTheEventStreamOpensNoStream) {
  const face_fixture f;
  EXPECT_TRUE(answer(f, "GET", "/api/v1/events").stream);
  // The table above shows that HEAD gets the stream's status and content type. Here it must not
  // get the stream itself, which would hold a connection open for a reply that has no body.
  EXPECT_FALSE(answer(f, "HEAD", "/api/v1/events").stream);
  EXPECT_EQ(answer(f, "GET", "/api/v1/events", {{"since", "x1"}}).status, 400);
}

TEST(FaceRoutes, HealthFollowsThePortAndPolling) {
  face_fixture f;
  EXPECT_EQ(answer(f, "GET", "/healthz").body, "polling\n");
  // A pause by choice is still healthy: the status stays 200 and only the text tells of it. A lost
  // port, further down, gives 503, and its text names the port instead of the reason for the
  // pause.
  f.rebuild(true, {false, view::pause_reason::terminal_mode, "terminal mode has the line"});
  const response paused = answer(f, "GET", "/healthz");
  EXPECT_EQ(paused.status, 200);
  EXPECT_EQ(paused.body, "polling paused: terminal mode has the line\n");
  f.rebuild(false, {false, view::pause_reason::port_lost, "the port is lost"});
  const response lost = answer(f, "GET", "/healthz");
  EXPECT_EQ(lost.status, 503);
  EXPECT_EQ(lost.body, "port lost: serial port /dev/ttyUSB0\n");
  f.view = {};  // before the configuration is read
  EXPECT_EQ(answer(f, "GET", "/healthz").status, 503);
}

TEST(FaceRoutes, MetricsAreTheExpositionOfNow) {
  face_fixture f;
  // The text is changed after the fixture was built, so the route has to fetch it when asked and
  // cannot answer with an earlier copy.
  f.exposition = "tarvok_up{installation=\"x\"} 1\n";
  EXPECT_EQ(answer(f, "GET", "/metrics").body, f.exposition);
}

TEST(FaceRoutes, ReadingNeedsAViewersTokenWhenTheFaceIsToldSo) {
  face_fixture f;
  const std::string token(64, '7');
  face_sources s = f.sources();
  // The settings hold only the SHA-256 of the token. The token itself is sent in the Authorization
  // header, and the face must hash it to compare.
  s.access = {{{"wall", setup::access_role::viewer, platform::sha256_hex(token)}}, true, false};
  const auto get = [&](const char* path, std::vector<name_value> headers) {
    headers.emplace_back("Host", "localhost");
    return route_request(face_routes(), {"GET", path, {}, std::move(headers), "", {}}, s);
  };
  for (const char* path : {"/", "/static/status.js", "/faults", "/metrics", "/api/v1/state", "/api/v1/faults",
                           "/api/v1/events", "/api/v1/audit"}) {
    SCOPED_TRACE(path);
    const response refused = get(path, {});
    EXPECT_EQ(refused.status, 401);
    // A refused request for the events must not leave a stream open behind its 401.
    EXPECT_FALSE(refused.stream);
    // The whole list is compared, so an additional header would fail the test as well.
    EXPECT_EQ(refused.headers, (std::vector<name_value>{{"WWW-Authenticate", "Bearer realm=\"tarvok\""}}));
    EXPECT_EQ(get(path, {{"Authorization", "Bearer " + token}}).status, 200);
  }
  EXPECT_EQ(get("/healthz", {}).status, 200) << "a liveness probe sends no token";
}

TEST(FaceRoutes, ASegmentOfBracesMatchesOneSegmentOfAnyName) {
  // The handlers may be null because match_route only picks a row and does not call it.
  const route table[] = {{"POST", "/d/{}/f/{}", nullptr}, {"POST", "/d/x/f/y", nullptr}, {"DELETE", "/n/{}", nullptr}};
  const route_match m = match_route(table, "POST", "/d/B/f/DCF");
  // The result points into the table, so the table has to outlive the match.
  EXPECT_EQ(m.found, &table[0]);
  // The values come in the order of the braces in the path: the device first, then the field.
  EXPECT_EQ(m.values, (std::vector<std::string>{"B", "DCF"}));
  // Order in the table matters: the row with braces stands before the literal one and takes the
  // path, although the literal row fits exactly.
  EXPECT_EQ(match_route(table, "POST", "/d/x/f/y").found, &table[0]) << "the first row that fits";
  // Each path misses in its own way: a segment too few or too many, an empty segment, a trailing
  // slash or a different fixed word. An empty `allowed` means that no row has the path under any
  // method.
  for (const char* unmatched : {"/d/B/f", "/d/B/f/", "/d//f/DCF", "/d/B/f/DCF/", "/d/B/f/DCF/x", "/d/B/g/DCF", "/n"}) {
    EXPECT_TRUE(match_route(table, "POST", unmatched).allowed.empty()) << unmatched;
  }
  EXPECT_EQ(match_route(table, "DELETE", "/n/3").values, std::vector<std::string>{"3"});
  EXPECT_EQ(match_route(table, "GET", "/n/3").allowed, "DELETE");
}

TEST(FaceRoutes, AMatchTellsThePathsMethods) {
  const route table[] = {{"GET", "/a", nullptr}, {"POST", "/a", nullptr}, {"POST", "/b", nullptr}};
  // HEAD has no row of its own here and is given the GET row.
  EXPECT_EQ(match_route(table, "HEAD", "/a").found, &table[0]);
  EXPECT_EQ(match_route(table, "POST", "/a").found, &table[1]);
  EXPECT_EQ(match_route(table, "GET", "/b").found, nullptr);
  // Nothing found but a method allowed is the case for 405. Nothing found and nothing allowed, as
  // for "/c" below, is the case for 404.
  EXPECT_EQ(match_route(table, "GET", "/b").allowed, "POST");
  // The two rows for "/a" are merged into one list, with HEAD added after GET.
  EXPECT_EQ(match_route(table, "PUT", "/a").allowed, "GET, HEAD, POST");
  EXPECT_TRUE(match_route(table, "GET", "/c").allowed.empty());
}

}  // namespace
}  // namespace tarvok::web
