// The page's files as they are built in: the page keeps to its own
// Content-Security-Policy (no inline script or style, nothing from elsewhere)
// and everything it names is a route of the face.
#include <gtest/gtest.h>

#include "face_fixture.h"
#include "view/events.h"
#include "web/face_routes.h"
#include "web/page_assets.h"
#include "web/security_headers.h"

namespace tarvok::web {
namespace {

// Each value of `attribute="..."` in the text.
std::vector<std::string> attribute_values(const std::string& html, const std::string& attribute) {
  std::vector<std::string> values;
  // The leading space keeps "src" from being found at the end of a longer name such as "data-src".
  const std::string start = " " + attribute + "=\"";
  for (std::size_t at = html.find(start); at != std::string::npos; at = html.find(start, at + 1)) {
    const std::size_t first = at + start.size();
    // The search for the closing quote starts after the opening one, so an empty value gives an
    // empty string and not a match on the opening quote.
    values.push_back(html.substr(first, html.find('"', first) - first));
  }
  return values;
}

// Every tag of that name, from "<name" to its ">".
std::vector<std::string> tags(const std::string& html, const std::string& name) {
  std::vector<std::string> found;
  // A closing tag is not found, because there a slash follows the "<".
  for (std::size_t at = html.find("<" + name); at != std::string::npos; at = html.find("<" + name, at + 1)) {
    found.push_back(html.substr(at, html.find('>', at) - at + 1));
  }
  return found;
}

// An attribute " onclick=" and the like.
bool has_inline_handler(const std::string& html) {
  for (std::size_t at = html.find(" on"); at != std::string::npos; at = html.find(" on", at + 1)) {
    std::size_t end = at + 3;
    while (end < html.size() && html[end] >= 'a' && html[end] <= 'z') ++end;
    // At least one letter must stand between " on" and "=". " onclick=" is a handler, while the
    // words " only one" stop at a space and are passed over.
    if (end > at + 3 && end < html.size() && html[end] == '=') return true;
  }
  return false;
}

// "/faults?limit=1&amp;offset=1" as the request a browser makes of it.
request request_of(const std::string& href) {
  request r{"GET", href.substr(0, href.find('?')), {}, {}, "", {}};
  if (href.find('?') == std::string::npos) return r;
  std::string query = href.substr(href.find('?') + 1);
  // The entities are undone before the split at "&". Otherwise the second name in the example
  // would be read as "amp;offset".
  for (std::size_t amp = query.find("&amp;"); amp != std::string::npos; amp = query.find("&amp;")) {
    query.replace(amp, 5, "&");
  }
  // For "limit=1&offset=1", 16 characters long, the pairs end at 7 and at 16. The last step sets
  // `at` to 17, which is past the size and ends the loop.
  for (std::size_t at = 0; at <= query.size();) {
    const std::size_t end = std::min(query.find('&', at), query.size());
    const std::string pair = query.substr(at, end - at);
    r.query.emplace_back(pair.substr(0, pair.find('=')), pair.substr(pair.find('=') + 1));
    at = end + 1;
  }
  return r;
}

std::string file(std::string_view name) {
  for (const embedded_file& f : embedded_files()) {
    if (f.name == name) return std::string(f.bytes);
  }
  // An unknown name gives an empty text, in which a search for a required string fails.
  return {};
}

TEST(PageAssets, ThePagesHaveNoInlineScriptOrStyleAndNameOnlyTheFacesRoutes) {
  const face_fixture fixture;
  for (const char* page : {"/", "/faults"}) {
    SCOPED_TRACE(page);
    const std::string html = route_request(face_routes(), {"GET", page, {}, {}, "", {}}, fixture.sources()).body;
    ASSERT_TRUE(html.starts_with("<!DOCTYPE html>"));
    EXPECT_EQ(html.find("style="), std::string::npos);
    EXPECT_EQ(html.find("<style"), std::string::npos);
    EXPECT_FALSE(has_inline_handler(html));
    // A script tag without a src would hold its code inline, which the policy forbids, so each one
    // must name a path on the face.
    for (const std::string& tag : tags(html, "script")) EXPECT_NE(tag.find(" src=\"/"), std::string::npos) << tag;
    std::vector<std::string> targets = attribute_values(html, "src");
    for (const std::string& href : attribute_values(html, "href")) targets.push_back(href);
    // If the helpers no longer found the page's links, the loop below would pass without checking
    // anything. This lower bound prevents that.
    EXPECT_GE(targets.size(), 4u);
    for (const std::string& target : targets) {
      SCOPED_TRACE(target);
      ASSERT_TRUE(target.starts_with("/")) << "nothing from elsewhere";
      // Links are followed with their query, so a page that writes arguments its own route refuses
      // fails here too.
      EXPECT_EQ(route_request(face_routes(), request_of(target), fixture.sources()).status, 200);
    }
  }
}

TEST(PageAssets, TheScriptTalksToTheFaceOnly) {
  const std::string script = file("status.js");
  // These two finds also show that the script was there at all, since the absence checks below
  // would pass on an empty text.
  EXPECT_NE(script.find("/api/v1/state"), std::string::npos);
  EXPECT_NE(script.find("/api/v1/events"), std::string::npos);
  EXPECT_EQ(script.find("innerHTML"), std::string::npos) << "text goes in as text";
  EXPECT_EQ(script.find("://"), std::string::npos) << "no address of elsewhere";
  EXPECT_EQ(script.find("eval("), std::string::npos);
}

TEST(PageAssets, TheScriptListensForEveryKindOfEvent) {
  const std::string script = file("status.js");
  // The kinds are counted from 0 up to notice, so a kind placed after notice would not be looked
  // at. Change the bound when the enumeration grows at its end.
  for (int k = 0; k <= static_cast<int>(view::event_kind::notice); ++k) {
    const std::string name(view::event_kind_name(static_cast<view::event_kind>(k)));
    // The quotes are part of the search, so a name does not count when it is merely part of a
    // longer word.
    EXPECT_NE(script.find("\"" + name + "\""), std::string::npos) << name << " would not redraw the page";
  }
  EXPECT_NE(script.find("\"resync\""), std::string::npos);
}

TEST(PageAssets, ThePolicyAllowsNothingButTheFaceItself) {
  const std::string policy(content_security_policy);
  EXPECT_NE(policy.find("default-src 'none'"), std::string::npos);
  // This one word covers both 'unsafe-inline' and 'unsafe-eval'.
  EXPECT_EQ(policy.find("unsafe"), std::string::npos);
  EXPECT_EQ(policy.find('*'), std::string::npos);
  EXPECT_EQ(policy.find("http"), std::string::npos);
}

}  // namespace
}  // namespace tarvok::web
