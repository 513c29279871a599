// /api/v1/state: the view as JSON, each field with its text, what the text
// means and the number where there is one, the silent devices and the rest.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "face_fixture.h"
#include "web/json_text.h"
#include "web/state_json.h"

namespace tarvok::web {
namespace {

using json = nlohmann::json;

// The state is written out and parsed again, so the tests look at the text a client would get and
// not at the object it was made from.
json state_of(const face_fixture& f) { return json::parse(json_text(state_json(f.view))); }

// The result refers into `state`, so the caller has to keep the state in a variable for as long as
// the device is used.
const json& device(const json& state, const std::string& slot) {
  for (const json& d : state["devices"]) {
    if (d["slot"] == slot) return d;
  }
  // Throwing fails the test with the missing name, where a missing element could not be returned
  // by reference.
  throw std::runtime_error("no device " + slot);
}

const json& named(const json& list, const char* key, const std::string& name) {
  for (const json& e : list) {
    if (e[key] == name) return e;
  }
  throw std::runtime_error("none named " + name);
}

TEST(StateJson, FieldsWithTextMeaningAndNumber) {
  const json s = state_of(face_fixture());
  const json& a = device(s, "A");
  const json& ucf = named(a["fields"], "name", "UCF");
  EXPECT_EQ(ucf["text"], "14250.000");
  EXPECT_EQ(ucf["meaning"], "value");
  // The text 14250.000 is multiplied by a million to give the number in Hz.
  EXPECT_EQ(ucf["value"], 14250000000.0);
  EXPECT_EQ(ucf["unit"], "Hz");
  EXPECT_EQ(ucf["page"], "status");
  EXPECT_EQ(ucf["settable"], true);
  const json& uct = named(a["fields"], "name", "UCT");
  // A field can lack a number for different reasons, and the meaning keeps them apart: UCT is not
  // available, while DCF has not been read.
  EXPECT_EQ(uct["meaning"], "not_available");
  EXPECT_TRUE(uct["value"].is_null());
  EXPECT_EQ(named(a["fields"], "name", "DCF")["meaning"], "not_read");
  EXPECT_EQ(named(a["faults"], "item", "HPA")["state"], "fault");
  EXPECT_EQ(named(a["faults"], "item", "LNA")["state"], "cleared");
  EXPECT_EQ(named(a["faults"], "item", "RST")["state"], "not_read");
  // Every page's fields are there, not only the status page's.
  EXPECT_EQ(named(a["fields"], "name", "PRESET2_UCF")["page"], "preselect");
  EXPECT_EQ(named(a["fields"], "name", "BR")["page"], "comm");
}

TEST(StateJson, SilentDevicesPathsPortPollingAndProgram) {
  const json s = state_of(face_fixture());
  EXPECT_EQ(s["configuration"], "redundant");
  EXPECT_EQ(s["silent"], json::array({"B"}));
  const json& b = device(s, "B");
  EXPECT_EQ(b["answering"], false);
  EXPECT_EQ(b["stale"], true);
  EXPECT_EQ(b["status"], "No Communication");
  EXPECT_EQ(named(b["fields"], "name", "UCF")["text"], "14100.500");  // the last value, marked stale
  // The object is compared whole, so a key added to a path fails here until it is listed.
  EXPECT_EQ(s["paths"][0], json({{"name", "uplink"}, {"unit", "A"}, {"mode", "AUTO"}}));
  EXPECT_EQ(s["port"]["name"], "serial port /dev/ttyUSB0");
  EXPECT_EQ(s["port"]["up"], true);
  EXPECT_EQ(s["polling"]["runs"], true);
  EXPECT_EQ(s["version"], "1.0");
  EXPECT_EQ(s["sequence"], 3);
  EXPECT_EQ(s["started_unix_ms"], 1798970000000);
  const std::string started = s["started"];
  // The digits depend on the time zone of the machine, so only the length is checked. The exact
  // instant is checked in milliseconds above.
  EXPECT_EQ(started.size(), std::string("2026-12-31T10:33:20.000+00:00").size()) << started;
}

TEST(StateJson, WhatADeviceSentThatIsNotUtf8IsReplacedNotThrown) {
  face_fixture f;
  f.devices.units[1].identity = f.devices.units[1].status_text = "MVX\xff\xfe";
  // The view is made from the devices, so it has to be rebuilt before the changed texts show in
  // it.
  f.rebuild();
  const json s = state_of(f);
  // Each of the two bad bytes becomes one U+FFFD, which is EF BF BD in UTF-8.
  EXPECT_EQ(device(s, "A")["identity"], "MVX\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace tarvok::web
