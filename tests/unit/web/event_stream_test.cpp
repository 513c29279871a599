// The event stream: its framing, where it starts (Last-Event-ID over
// ?since=), a resync when what was missed is gone, and its memory, which
// never grows with how far behind the client is.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "web/event_stream.h"
#include "web/sse_framing.h"

namespace tarvok::web {
namespace {

void add(view::event_log& log, int count, view::event_kind kind = view::event_kind::field_changed) {
  // The sequence is given as 0 and the log numbers the events itself, from 1 on, which is why the
  // tests can name the ids they expect.
  for (int i = 0; i < count; ++i) log.append({0, 1798977000000 + i, kind, "A", "UCA", "10.5", "10.6", ""});
}

// What a client receives until the stream has nothing more, in blocks of `block`.
std::string drain(event_stream& s, std::size_t block = 4096) {
  std::string got;
  // A read of 0 bytes means nothing to send at present and not the end, so the same stream can be
  // drained again after the log has grown.
  std::string buffer(block, '\0');
  while (const std::size_t n = s.read(buffer.data(), block)) got.append(buffer.data(), n);
  return got;
}

struct frame {
  std::string id, name, data;
};

// The stream cut into its events as EventSource reads them: fields up to a blank line.
std::vector<frame> frames_of(const std::string& text) {
  std::vector<frame> frames;
  frame f;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line.empty()) {
      // A block without an event name is dropped, so the opening retry line and the keep-alive
      // comments do not count as events here.
      if (!f.name.empty()) frames.push_back(f);
      f = {};
    } else if (line.starts_with("id: ")) {
      f.id = line.substr(4);
    } else if (line.starts_with("event: ")) {
      f.name = line.substr(7);
    } else if (line.starts_with("data: ")) {
      EXPECT_TRUE(f.data.empty()) << "one data line per event";
      f.data = line.substr(6);
    }
  }
  return frames;
}

TEST(EventFraming, IdNameAndOneLineOfJson) {
  // The text holds a line break on purpose: in JSON it is escaped, so the data stays on one line.
  // A raw one would cut the event in two for the client.
  view::event e{42, 1798977000000, view::event_kind::fault, "A", "HPA", "ok", "fault", "HPA:\nline two"};
  const std::string text = event_frame(e);
  EXPECT_TRUE(text.starts_with("id: 42\nevent: fault\ndata: {")) << text;
  EXPECT_TRUE(text.ends_with("}\n\n"));
  const std::vector<frame> frames = frames_of(text);
  ASSERT_EQ(frames.size(), 1u);
  const auto data = nlohmann::json::parse(frames[0].data);
  EXPECT_EQ(data["sequence"], 42);
  EXPECT_EQ(data["kind"], "fault");
  EXPECT_EQ(data["device"], "A");
  EXPECT_EQ(data["text"], "HPA:\nline two");
}

TEST(EventStream, StartsAfterTheNumberGivenAndGoesOnAsEventsCome) {
  view::event_log log;
  add(log, 5);
  // The number is the last event the client already has, so of five events the fourth and fifth
  // follow.
  event_stream s(log, 3);
  std::string text = drain(s);
  EXPECT_TRUE(text.starts_with("retry: " + std::to_string(reconnect_ms) + "\n\n"));
  std::vector<frame> got = frames_of(text);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].id, "4");
  EXPECT_EQ(got[1].id, "5");
  EXPECT_EQ(s.read(text.data(), 1), 0u) << "nothing more until the log grows";
  add(log, 1, view::event_kind::device_lost);
  got = frames_of(drain(s));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].id, "6");
  EXPECT_EQ(got[0].name, "device_lost");
}

TEST(EventStream, WithoutANumberOnlyWhatComesNext) {
  view::event_log log;
  add(log, 5);
  // With no number the stream begins behind the newest event, unlike 0, which asks for the log
  // from its first event.
  event_stream s(log, std::nullopt);
  EXPECT_TRUE(frames_of(drain(s)).empty());
  add(log, 1);
  EXPECT_EQ(frames_of(drain(s)).at(0).id, "6");
}

TEST(EventStream, ResyncWhenWhatWasMissedIsGoneOrOfAnotherRun) {
  view::event_log log(10);
  add(log, 25);  // 16 to 25 kept
  // A client that has 14 needs 15 next, which has just dropped out, so 14 is the nearest number
  // that still fails. 90 lies beyond the newest, 25, and so cannot come from this log. Each gets a
  // single resync in place of the events that are still kept, because sending those would hide the
  // gap.
  for (std::uint64_t after : {std::uint64_t{3}, std::uint64_t{14}, std::uint64_t{90}}) {
    SCOPED_TRACE(after);
    event_stream s(log, after);
    const std::vector<frame> got = frames_of(drain(s));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].name, "resync");
    EXPECT_EQ(got[0].id, "25") << "a reconnect goes on from there";
    EXPECT_EQ(nlohmann::json::parse(got[0].data)["sequence"], 25);
  }
  event_stream kept(log, 15);  // the first kept is the next one: nothing is missed
  const std::vector<frame> got = frames_of(drain(kept));
  ASSERT_EQ(got.size(), 10u);
  EXPECT_EQ(got[0].id, "16");
}

TEST(EventStream, AClientFarBehindHoldsOneBlockAtATime) {
  view::event_log log;
  add(log, 4000);
  event_stream s(log, 0);
  constexpr std::size_t block = 1024;
  std::string buffer(block, '\0');
  std::size_t most_held = 0;
  std::size_t total = 0;
  // The held amount is looked at after each read, while most of the log is still waiting to be
  // sent.
  while (const std::size_t n = s.read(buffer.data(), block)) {
    total += n;
    most_held = std::max(most_held, s.held());
  }
  EXPECT_EQ(s.position(), 4000u);
  // More than 400,000 bytes must have passed, so the bound of 1,424 held bytes below cannot be met
  // merely because there was little to send.
  EXPECT_GT(total, 4000u * 100);
  EXPECT_LT(most_held, block + 400) << "a block and at most one event's frame";
}

TEST(EventStream, KeepAliveIsACommentBetweenEvents) {
  view::event_log log;
  event_stream s(log, std::nullopt);
  // Takes the retry line that opens the stream, so that the next drain holds the keep-alive and
  // nothing else.
  drain(s);
  s.keep_alive();
  EXPECT_EQ(drain(s), keep_alive_frame());
  EXPECT_TRUE(keep_alive_frame().starts_with(":"));
  EXPECT_TRUE(drain(s).empty()) << "once";
}

TEST(EventStream, ItsStartFromTheRequest) {
  struct row {
    std::vector<name_value> query;
    std::vector<name_value> headers;
    std::optional<std::uint64_t> after;
    bool refused;
  };
  // The header wins over the query, and its name is found in either case. A number that does not
  // read is an error and not the same as none given: taking it as none would start the client at
  // the newest event and lose what it missed without a word. An empty header is such an error too.
  const row rows[] = {
      {{}, {}, std::nullopt, false},
      {{{"since", "12"}}, {}, 12, false},
      {{}, {{"last-event-id", "7"}}, 7, false},
      {{{"since", "12"}}, {{"Last-Event-ID", "30"}}, 30, false},  // a reconnect of the page
      {{{"since", "x"}}, {}, std::nullopt, true},
      {{}, {{"Last-Event-ID", "-1"}}, std::nullopt, true},
      {{}, {{"Last-Event-ID", ""}}, std::nullopt, true},
  };
  for (const row& r : rows) {
    const stream_position p = stream_position_of({"GET", "/api/v1/events", r.query, r.headers, "", {}});
    EXPECT_EQ(p.after, r.after);
    EXPECT_EQ(!p.error.empty(), r.refused) << p.error;
  }
}

}  // namespace
}  // namespace tarvok::web
