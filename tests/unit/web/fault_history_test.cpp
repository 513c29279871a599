// The fault history over HTTP: the query's arguments, JSON pages with their
// next offset, CSV as RFC 4180 writes it, the /faults page.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "face_fixture.h"
#include "view/time_text.h"
#include "web/face_routes.h"
#include "web/fault_csv.h"
#include "web/fault_query.h"

namespace tarvok::web {
namespace {

// The query reaches the tests in two ways: read_fault_query takes this request directly, while
// faults_json passes the same request through route_request, so the reader and the route see the
// same arguments.
request with(std::vector<name_value> query) { return {"GET", "/api/v1/faults", std::move(query), {}, "", {}}; }

TEST(FaultQuery, ArgumentsReadOrRefused) {
  struct row {
    std::vector<name_value> query;
    bool accepted;
  };
  // Each refused row has one fault. The limits 0 and 1001 stand just outside the range from 1 to
  // 1000. The misspelt "devce" must be refused and not ignored, or a typing error would quietly
  // give the unfiltered history.
  const row rows[] = {
      {{}, true},
      {{{"device", "A"}, {"item", "hpa"}, {"limit", "5"}, {"offset", "2"}}, true},
      {{{"device", "switch"}}, true},
      {{{"device", ""}, {"item", ""}, {"since", ""}}, true},  // a form's blank fields
      {{{"since", "2027-01-03"}, {"until", "2027-01-03T12:00:00+01:00"}}, true},
      {{{"format", "csv"}}, true},
      {{{"device", "C"}}, false},
      {{{"limit", "0"}}, false},
      {{{"limit", "1001"}}, false},
      {{{"limit", "-1"}}, false},
      {{{"offset", "x"}}, false},
      {{{"since", "yesterday"}}, false},
      {{{"until", "2027-13-01"}}, false},
      {{{"format", "xml"}}, false},
      {{{"devce", "A"}}, false},
  };
  for (const row& r : rows) {
    const fault_query_reading q = read_fault_query(with(r.query), true);
    // The message names only the first argument of the row. The empty() test comes first because
    // the first row has no query[0] to show.
    EXPECT_EQ(q.query.has_value(), r.accepted) << (r.query.empty() ? "" : r.query[0].first + "=" + r.query[0].second);
    EXPECT_EQ(q.error.empty(), r.accepted) << q.error;
  }
  // The table accepts this same argument when the second parameter is true, so the flag alone
  // decides here.
  EXPECT_FALSE(read_fault_query(with({{"format", "csv"}}), false).query) << "the page has no format";
}

TEST(FaultQuery, ABareUntilDateTakesThatWholeDayIn) {
  const auto q = read_fault_query(with({{"since", "2027-01-03"}, {"until", "2027-01-03"}}), true).query;
  ASSERT_TRUE(q);
  EXPECT_EQ(*q->filter.since_unix_ms, *view::parse_iso8601("2027-01-03"));
  // The bound is the first instant after the day: until 2027-01-03 becomes the start of
  // 2027-01-04, while since stays at the start of its own day. With both set to the same date the
  // filter spans one whole day.
  EXPECT_EQ(*q->filter.until_unix_ms, *view::parse_iso8601("2027-01-04"));
  // Stepping to the next day has to carry over month and year: 2026-12-31 gives 2027-01-01.
  const auto end_of_year = read_fault_query(with({{"until", "2026-12-31"}}), true).query;
  EXPECT_EQ(*end_of_year->filter.until_unix_ms, *view::parse_iso8601("2027-01-01"));
}

nlohmann::json faults_json(const face_fixture& f, std::vector<name_value> query) {
  const response r = route_request(face_routes(), with(std::move(query)), f.sources());
  // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
  // that returns JSON. The body is shown when the status is wrong.
  EXPECT_EQ(r.status, 200) << r.body;
  return nlohmann::json::parse(r.body);
}

TEST(FaultApi, NewestFirstFilteredAndPaged) {
  const face_fixture f;
  const nlohmann::json all = faults_json(f, {});
  // ASSERT, because reading a const JSON array past its end is undefined behaviour in this
  // library, and the lines below index up to 2.
  ASSERT_EQ(all["faults"].size(), 3u);
  EXPECT_EQ(all["faults"][0]["device"], "A");
  EXPECT_EQ(all["faults"][0]["item"], "HPA");
  // The expected text is worked out with the same local time conversion, so the test holds in
  // whatever time zone it runs.
  EXPECT_EQ(all["faults"][0]["time"], view::iso8601_local(*view::record_unix_ms("01/03/27", "11:15:42")));
  EXPECT_EQ(all["faults"][2]["equipment"], "Unit B");
  EXPECT_TRUE(all["next_offset"].is_null());

  // "total" counts all three faults and "matching" the two that pass the filter. With a limit of 1
  // the next page starts at 0 + 1 = 1. Asking from there gives the second and last match, so
  // next_offset is then null.
  const nlohmann::json hpa = faults_json(f, {{"item", "HPA"}, {"limit", "1"}});
  EXPECT_EQ(hpa["matching"], 2);
  EXPECT_EQ(hpa["total"], 3);
  EXPECT_EQ(hpa["next_offset"], 1);
  const nlohmann::json older = faults_json(f, {{"item", "HPA"}, {"limit", "1"}, {"offset", "1"}});
  EXPECT_EQ(older["faults"][0]["device"], "B");
  EXPECT_TRUE(older["next_offset"].is_null());

  // The two ranges meet at the midnight between 2 and 3 January: two faults from it on and one
  // before it make up the three of the fixture.
  EXPECT_EQ(faults_json(f, {{"since", "2027-01-03"}})["matching"], 2);
  EXPECT_EQ(faults_json(f, {{"until", "2027-01-02"}})["matching"], 1);
  EXPECT_EQ(faults_json(f, {{"device", "switch"}})["faults"][0]["item"], "XVA");
}

TEST(FaultApi, BadArgumentsAre400WithTheReason) {
  const face_fixture f;
  const response r = route_request(face_routes(), with({{"limit", "5000"}}), f.sources());
  EXPECT_EQ(r.status, 400);
  EXPECT_NE(r.body.find("limit is from 1 to 1000"), std::string::npos) << r.body;
}

TEST(FaultCsv, HeaderAndQuotedFields) {
  view::fault_page page;
  // The record gives the equipment before the device, but the CSV columns have the device first,
  // so "Unit A", "A" is written as A,Unit A.
  page.records.push_back({"01/03/27", "11:15:42", "Unit A", "A", "HPA", "HPA: one, \"two\"",
                          view::record_unix_ms("01/03/27", "11:15:42"), 1});
  // No time could be read for this record, so its time column is empty and its line starts with a
  // comma. The "xx" and "yy" do not appear.
  page.records.push_back({"xx", "yy", "CPX", "switch", "XVA", "XVA: plain", std::nullopt, 2});
  // The first text holds a comma and quotes, so it is put in quotes and each inner quote is
  // doubled. It therefore ends in three quotes: two for the one after "two", and one that closes
  // the field.
  EXPECT_EQ(fault_page_csv(page), "time,device,equipment,item,text\r\n" +
                                      view::iso8601_local(*page.records[0].unix_ms) +
                                      ",A,Unit A,HPA,\"HPA: one, \"\"two\"\"\"\r\n"
                                      ",switch,CPX,XVA,XVA: plain\r\n");
}

TEST(FaultsPage, FiltersKeptInTheFormAndEscaped) {
  const face_fixture f;
  // Put into the form as it is, this value would end the input's attribute and open a script tag.
  // It must come back as entities, and since no fault has such an item the page still answers 200
  // with its empty message.
  const request r{"GET", "/faults", {{"item", "\"><script>"}, {"limit", "1"}}, {}, "", {}};
  const response page = route_request(face_routes(), r, f.sources());
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.body.find("<script>"), std::string::npos);
  EXPECT_NE(page.body.find("value=\"&quot;&gt;&lt;script&gt;\""), std::string::npos);
  EXPECT_NE(page.body.find("No fault recorded matches"), std::string::npos);
}

TEST(FaultsPage, LinksToOlderAndNewerPages) {
  const face_fixture f;
  // With one fault on a page the three faults lie at offsets 0, 1 and 2. The first page links only
  // to older ones at 0 + 1, the last only to newer ones at 2 - 1, and both links keep the limit.
  const response first = route_request(face_routes(), {"GET", "/faults", {{"limit", "1"}}, {}, "", {}}, f.sources());
  EXPECT_NE(first.body.find("Unit A</td><td class=\"item\">HPA</td>"), std::string::npos) << first.body;
  EXPECT_NE(first.body.find("href=\"/faults?limit=1&amp;offset=1\">Older"), std::string::npos) << first.body;
  EXPECT_EQ(first.body.find(">Newer"), std::string::npos);
  const response last =
      route_request(face_routes(), {"GET", "/faults", {{"limit", "1"}, {"offset", "2"}}, {}, "", {}}, f.sources());
  EXPECT_NE(last.body.find("href=\"/faults?limit=1&amp;offset=1\">Newer"), std::string::npos) << last.body;
  EXPECT_EQ(last.body.find(">Older"), std::string::npos);
  // The page refuses a bad argument with the same status as the API, but shows the error within
  // its HTML.
  const response refused = route_request(face_routes(), {"GET", "/faults", {{"since", "soon"}}, {}, "", {}}, f.sources());
  EXPECT_EQ(refused.status, 400);
  EXPECT_NE(refused.body.find("class=\"error\""), std::string::npos);
}

}  // namespace
}  // namespace tarvok::web
