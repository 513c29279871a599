// The command routes' bodies: what reads, and what is refused with the reason.
#include <gtest/gtest.h>

#include "web/command_body.h"

namespace tarvok::web {
namespace {

TEST(CommandBody, AFieldsValueAndItsConfirmation) {
  struct row {
    const char* body;
    const char* value;  // nullptr: refused
    bool confirm;
    const char* error;  // a part of the reason
  };
  // The reader checks the shape and not the meaning: "value" must be there and be a string,
  // "confirm" is false when left out, and what the string says is left to later checks. An unknown
  // key is refused by its name, since a misspelt "confrim" that was merely skipped would turn a
  // confirmed command into an unconfirmed one without a word.
  const row rows[] = {
      {R"({"value": "11900.000"})", "11900.000", false, ""},
      {R"({"value": "11900.000", "confirm": true})", "11900.000", true, ""},
      {R"({"confirm": false, "value": "man"})", "man", false, ""},  // the terminal's own checks take the case
      {R"({"value": ""})", "", false, ""},                          // and say what an empty value lacks
      {R"({"value": 11900.0})", nullptr, false, "is a string"},
      {R"({"value": null})", nullptr, false, "is a string"},
      {R"({"value": "1", "confirm": "yes"})", nullptr, false, "true or false"},
      {R"({"value": "1", "confrim": true})", nullptr, false, "\"confrim\""},
      {R"({"confirm": true})", nullptr, false, "needs \"value\""},
      {R"(["11900.000"])", nullptr, false, "no JSON object"},
      {R"({"value": "1")", nullptr, false, "no JSON"},
      {"value=11900.000", nullptr, false, "no JSON"},
      {"", nullptr, false, "no JSON"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.body);
    const body_reading<field_body> got = read_field_body(r.body);
    // This has to stop the row on a mismatch: a body read where a refusal was expected would go on
    // to compare its value with a null pointer.
    ASSERT_EQ(got.body.has_value(), r.value != nullptr) << got.error;
    if (got.body) {
      EXPECT_EQ(got.body->value, r.value);
      EXPECT_EQ(got.body->confirm, r.confirm);
    } else {
      EXPECT_NE(got.error.find(r.error), std::string::npos) << got.error;
    }
  }
}

TEST(CommandBody, APathsUnitOrModeBecomesTheSwitchUnitsField) {
  struct row {
    const char* path;
    const char* body;
    const char* field;  // nullptr: refused
    const char* value;
    bool confirm;
  };
  // The path gives the first two letters of the field and the key gives the third: uplink with
  // "unit" is ULS, downlink with "mode" is DLM. Exactly one of the two keys may be there, so both
  // together, neither, or a stray "value" beside "unit" are refused.
  const row rows[] = {
      {"uplink", R"({"unit": "B"})", "ULS", "B", false},
      {"downlink", R"({"unit": "A", "confirm": true})", "DLS", "A", true},
      {"uplink", R"({"mode": "MAN"})", "ULM", "MAN", false},
      {"downlink", R"({"mode": "AUTO"})", "DLM", "AUTO", false},
      {"uplink", R"({"unit": "C"})", "ULS", "C", false},  // the command layer refuses a unit C
      {"uplink", R"({"unit": "B", "mode": "MAN"})", nullptr, "", false},
      {"uplink", R"({})", nullptr, "", false},
      {"uplink", R"({"unit": 2})", nullptr, "", false},
      {"uplink", R"({"unit": "B", "value": "B"})", nullptr, "", false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.path) + " " + r.body);
    const body_reading<path_body> got = read_path_body(r.path, r.body);
    ASSERT_EQ(got.body.has_value(), r.field != nullptr) << got.error;
    if (!got.body) {
      // The table gives no wording for these refusals, but a reason has to be there.
      EXPECT_FALSE(got.error.empty());
      continue;
    }
    EXPECT_EQ(got.body->field_of_switch, r.field);
    EXPECT_EQ(got.body->value, r.value);
    EXPECT_EQ(got.body->confirm, r.confirm);
  }
}

TEST(CommandBody, ActionsTakeNoBodyOrAnEmptyObject) {
  // An empty string back means the body is accepted. White space alone counts as no body, while an
  // object with any key in it is refused, so a client that believes {"all": true} chooses
  // something is told that it does not.
  EXPECT_EQ(empty_body_error(""), "");
  EXPECT_EQ(empty_body_error(" \r\n"), "");
  EXPECT_EQ(empty_body_error("{}"), "");
  EXPECT_NE(empty_body_error(R"({"all": true})"), "");
  EXPECT_NE(empty_body_error("yes"), "");
}

}  // namespace
}  // namespace tarvok::web
