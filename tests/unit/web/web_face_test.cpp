// The face on real sockets, served from the program's own waiter as the
// program serves it: keep-alive, the limits on
// heads, connections and time, and event streams pushed when the view changes
// and dropped when their client stops reading. Time limits are cut to a
// second so that the drops come soon.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "face_fixture.h"
#include "platform/files/line_appending.h"
#include "recording_desk.h"
#include "platform/time/poll_waiter.h"
#include "platform/time/real_clock.h"
#include "platform/time/tick_timers.h"
#include "shell/web_serving.h"
#include "web/web_face.h"

namespace tarvok::web {
namespace {

using namespace std::chrono_literals;

// A client that never blocks, because it shares its thread with the server: a blocking read would
// wait for a reply that the server cannot send until the test waits again. It owns its descriptor
// and closes it at the end of its scope, which is how a test makes a client go away.
class Client {
 public:
  Client(int port, int receive_buffer = 0) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0)) {
    // Set before connecting, because the size of the buffer bears on the window that TCP agrees on
    // at the start. With 0 the kernel's own size stays.
    if (receive_buffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
  }
  ~Client() { ::close(fd_); }
  // Without MSG_NOSIGNAL, writing to a connection the server has dropped would raise SIGPIPE and
  // end the whole test program.
  void send(const std::string& text) { ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL); }
  // Takes in what has come; false once the server has closed.
  bool take() {
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n > 0) {
        got.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      // Zero bytes is an orderly close and an error such as a reset counts as one too. EAGAIN only
      // means that nothing more has come yet. What came before the close is already in `got`.
      if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) closed = true;
      return !closed;
    }
  }
  // Everything received since the connection was made. It is not emptied between responses, so
  // answered() counts them from the start.
  std::string got;
  bool closed = false;

 private:
  int fd_;
};

std::string get(const std::string& path, const std::string& extra = "") {
  // Each line in `extra` must bring its own CRLF, because the empty line that ends the head
  // follows at once.
  return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "\r\n";
}

// Server and clients run in one thread, and the server moves only while serve_until waits. The
// face is declared last so that it is destroyed first, before the waiter that serves it and the
// desk whose functions it holds.
struct served_face : ::testing::Test {
  face_fixture installation;
  recording_desk desk;
  std::string token = std::string(64, 'c');
  platform::RealClock clock;
  platform::TickTimers timers{clock};
  platform::PollWaiter waiter{clock, timers};
  std::unique_ptr<WebFace> face;

  void start(server_settings settings = {}) {
    std::string error;
    // Port 0 lets the kernel pick a free one, so tests do not collide. port() reads back which it
    // was.
    auto socket = platform::ListeningSocket::open({"127.0.0.1", 0, false}, error);
    ASSERT_TRUE(socket) << error;
    face = WebFace::start(std::move(socket), clock, error, settings);
    ASSERT_TRUE(face) << error;
    // From here on the face's sockets are served inside the waiter's waits, as in the program.
    shell::serve_on_wait(*face, waiter);
    face_sources sources = installation.sources();
    sources.desk = desk.desk();
    // The name given here is the one the desk records, as in "by noc". The face gets only the
    // hash, while command() sends the token.
    sources.access.tokens = {{"noc", setup::access_role::operator_role, platform::sha256_hex(token)}};
    face->attach(std::move(sources));
  }
  std::string command(const std::string& body, const std::string& length = "") {
    // `length` replaces the true Content-Length, so that a test can announce a body it does not
    // send.
    return "POST /api/v1/devices/B/fields/DCF HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
           "\r\nContent-Length: " + (length.empty() ? std::to_string(body.size()) : length) + "\r\n\r\n" + body;
  }
  int port() const { return face->address().port; }

  // As the program's wait does it, until `done` or `limit` has passed.
  bool serve_until(const std::function<bool()>& done, std::chrono::milliseconds limit = 3s) {
    const platform::Time end = clock.now() + limit;
    while (clock.now() < end) {
      if (done()) return true;
      // The waiter does not know the clients' sockets and would not wake for them, so each wait is
      // kept short.
      waiter.wait_until(clock.now() + 20ms);  // the client's side is looked at between waits
    }
    // One more look after the time is up, so that what the last wait brought still counts.
    return done();
  }
  bool answered(Client& c, std::size_t responses = 1, std::chrono::milliseconds limit = 3s) {
    return serve_until(
        [&] {
      c.take();
      std::size_t count = 0;
      for (std::size_t at = c.got.find("HTTP/1.1 "); at != std::string::npos; at = c.got.find("HTTP/1.1 ", at + 1)) {
        ++count;
      }
      // The head of the latest response must be complete, but its body may still be on the way.
      // The count is tested first, so the search from the last status line has one to start at.
      return count >= responses && c.got.find("\r\n\r\n", c.got.rfind("HTTP/1.1 ")) != std::string::npos;
        },
        limit);
  }
  bool closes(Client& c, std::chrono::milliseconds limit = 3s) {
    // Reads while it waits, so what the server sent before closing ends up in `got`.
    return serve_until([&] { return !c.take(); }, limit);
  }
};

TEST_F(served_face, AConnectionServesOneRequestAfterAnother) {
  start();
  Client c(port());
  c.send(get("/healthz"));
  ASSERT_TRUE(answered(c));
  c.send(get("/api/v1/state"));
  ASSERT_TRUE(answered(c, 2));
  EXPECT_TRUE(c.got.starts_with("HTTP/1.1 200 OK\r\n"));
  EXPECT_NE(c.got.find("Content-Security-Policy: default-src 'none'"), std::string::npos);
  EXPECT_NE(c.got.find("\"sequence\":3"), std::string::npos);
  EXPECT_FALSE(c.closed);
}

TEST_F(served_face, HeadsOver8KiBAreRefused) {
  start();
  struct row {
    std::size_t header_bytes;
    const char* status;
  };
  // The limit is 8192 bytes: 7000 of padding fits and 8300 does not. For 40000 any 4xx status will
  // do.
  for (const row& r : {row{7000, "HTTP/1.1 200"}, row{8300, "HTTP/1.1 431"}, row{40000, "HTTP/1.1 4"}}) {
    SCOPED_TRACE(r.header_bytes);
    Client c(port());
    c.send(get("/healthz", "X-Padding: " + std::string(r.header_bytes, 'a') + "\r\n"));
    ASSERT_TRUE(answered(c));
    EXPECT_TRUE(c.got.starts_with(r.status)) << c.got.substr(0, 40);
    if (r.header_bytes > 8192) {
      EXPECT_TRUE(closes(c));
    }
  }
}

TEST_F(served_face, ARequestForAnotherHostNameIsRefused) {
  start();
  Client c(port());
  c.send("GET /api/v1/state HTTP/1.1\r\nHost: rebound.example.net:" + std::to_string(port()) + "\r\n\r\n");
  ASSERT_TRUE(answered(c));
  EXPECT_TRUE(c.got.starts_with("HTTP/1.1 403")) << c.got.substr(0, 40);
  EXPECT_EQ(c.got.find("\"devices\""), std::string::npos);
}

TEST_F(served_face, OtherMethodsAreRefusedWithoutReadingTheirBody) {
  start();
  Client c(port());
  // Only 1000 of the 100000 bytes announced are sent, so a server that waited for the body would
  // not answer. It closes afterwards, because the unread rest could not be told from a next
  // request.
  c.send("POST /api/v1/state HTTP/1.1\r\nHost: localhost:8080\r\nContent-Length: 100000\r\n\r\n" + std::string(1000, 'x'));
  ASSERT_TRUE(answered(c));
  EXPECT_TRUE(c.got.starts_with("HTTP/1.1 405"));
  EXPECT_NE(c.got.find("Allow: GET, HEAD"), std::string::npos);
  EXPECT_TRUE(closes(c));
}

TEST_F(served_face, BeyondTheServedConnectionsComes503) {
  server_settings settings;
  settings.rules.served = 2;
  settings.rules.streams = 0;
  settings.refused_at_once = 1;
  start(settings);
  Client first(port()), second(port()), third(port());
  // Two served and one to be refused make three. Waiting for all of them makes sure that the first
  // two hold the served places before anything is sent.
  ASSERT_TRUE(serve_until([&] { return face->server().connections() == 3; }));
  // One more than served and refused together waits in the listening queue.
  Client fourth(port());
  fourth.send(get("/healthz"));
  // The kernel has completed this connection, but the server has not accepted it. The request lies
  // unread until the third one closes and makes room.
  EXPECT_FALSE(answered(fourth, 1, 300ms));
  third.send(get("/healthz"));
  ASSERT_TRUE(answered(third));
  EXPECT_TRUE(third.got.starts_with("HTTP/1.1 503"));
  EXPECT_NE(third.got.find("Retry-After: "), std::string::npos);
  EXPECT_TRUE(closes(third));
  ASSERT_TRUE(answered(fourth));  // then taken in, and refused in its turn
  EXPECT_TRUE(fourth.got.starts_with("HTTP/1.1 503"));
  // The refusals must not have cost the first client its place.
  first.send(get("/healthz"));
  ASSERT_TRUE(answered(first));
  EXPECT_TRUE(first.got.starts_with("HTTP/1.1 200"));
}

TEST_F(served_face, IdleAndSlowClientsAreDroppedAtTheTimeLimit) {
  server_settings settings;
  settings.rules.time_limit = 1s;
  start(settings);
  Client idle(port());
  Client slow(port());
  const std::string head = get("/healthz");
  std::size_t sent = 0;
  const platform::Time started = clock.now();
  // The slow one sends a byte every 100 ms: never idle, never done.
  const bool both_closed = serve_until(
      [&] {
        // The bytes sent follow the clock and not the number of turns: after 250 ms three are out,
        // due at 0, 100 and 200 ms. The head of 42 bytes would take over 4 seconds, so a limit
        // counted anew from each byte would not drop this client in time.
        const auto elapsed = clock.now() - started;
        while (sent < head.size() && elapsed > sent * 100ms) slow.send(head.substr(sent++, 1));
        idle.take();
        slow.take();
        return idle.closed && slow.closed;
      },
      4s);
  EXPECT_TRUE(both_closed);
  EXPECT_LT(sent, head.size()) << "dropped before its head was in";
  EXPECT_GE(clock.now() - started, 1s);
  // The drop comes without any response.
  EXPECT_TRUE(slow.got.empty());
}

TEST_F(served_face, AnEventStreamIsPushedWhatTheViewAdds) {
  start();
  Client c(port());
  c.send(get("/api/v1/events"));
  ASSERT_TRUE(serve_until([&] { return c.take() && c.got.find("retry: ") != std::string::npos; }));
  EXPECT_NE(c.got.find("Content-Type: text/event-stream"), std::string::npos);
  // Without a Last-Event-ID the stream starts from now, so the three events already in the fixture
  // are not sent.
  EXPECT_EQ(c.got.find("id: "), std::string::npos) << "nothing before it connected";
  EXPECT_EQ(face->server().streams(), 1u);
  // The 0 is not the number the event gets: it follows the fixture's three events and is sent as
  // id 4.
  installation.events.append({0, 1798977000000, view::event_kind::fault, "A", "HPA", "ok", "fault", ""});
  face->view_changed();
  EXPECT_TRUE(serve_until([&] { return c.take() && c.got.find("id: 4\nevent: fault\n") != std::string::npos; }));
}

TEST_F(served_face, AClientThatResumesGetsWhatItMissed) {
  start();
  Client c(port());
  c.send(get("/api/v1/events", "Last-Event-ID: 1\r\n"));
  // Events come in order, so once number 3 is in, number 2 must be there as well if it was sent.
  ASSERT_TRUE(serve_until([&] { return c.take() && c.got.find("id: 3\n") != std::string::npos; }));
  EXPECT_NE(c.got.find("id: 2\n"), std::string::npos);
  EXPECT_EQ(c.got.find("id: 1\n"), std::string::npos);
}

TEST_F(served_face, AStreamWhoseClientStopsReadingIsDropped) {
  for (int i = 0; i < 4000; ++i) {
    // The events are there before the client connects, so asking from id 0 below makes all of them
    // due at once.
    installation.events.append({0, 1798977000000 + i, view::event_kind::field_changed, "A", "UCA", "10.5", "10.6", ""});
  }
  server_settings settings;
  settings.rules.time_limit = 1s;
  start(settings);
  // A small receive buffer fills early, so the server soon finds that it can send no more.
  Client c(port(), 4096);
  c.send(get("/api/v1/events", "Last-Event-ID: 0\r\n"));
  // Neither wait calls take(), so nothing is read from the socket until closes() below.
  ASSERT_TRUE(serve_until([&] { return face->server().streams() == 1; }));
  // Not read: the kernel's buffers fill, the server can send no more and lets it go.
  ASSERT_TRUE(serve_until([&] { return face->server().streams() == 0; }, 5s));
  EXPECT_TRUE(closes(c));
  // 4000 events at 150 bytes each would be 600000 bytes.
  EXPECT_LT(c.got.size(), 4000u * 150) << "it had far from all of them";
  EXPECT_GT(c.got.size(), 0u);
}

// The time limit is a second here: a command's reply comes after it, on a
// connection that then serves the next request.
TEST_F(served_face, ACommandsReplyWaitsForItsResultBeyondTheTimeLimit) {
  server_settings settings;
  settings.rules.time_limit = 1s;
  start(settings);
  Client c(port());
  c.send(command(R"({"value": "11900.000"})"));
  ASSERT_TRUE(serve_until([&] { return face->server().awaiting() == 1; }));
  EXPECT_EQ(desk.asked, std::vector<std::string>{"set B DCF 11900.000 by noc"});
  // 1.5 seconds is past the limit of 1 second, so a command still waiting for its result must be
  // exempt from it.
  EXPECT_FALSE(answered(c, 1, 1500ms)) << "held, and not dropped";
  // 7 is the ticket that the recording desk hands out for a submission, so this is the result the
  // face is waiting for.
  desk.results[7] = {commands::outcome::confirmed, "11900.000", ""};
  // Putting the result on the desk wakes nobody. The face collects it when it is told that the
  // view has changed.
  face->view_changed();
  ASSERT_TRUE(answered(c));
  EXPECT_TRUE(c.got.starts_with("HTTP/1.1 200 OK\r\n")) << c.got;
  EXPECT_NE(c.got.find("\"value\":\"11900.000\""), std::string::npos);
  EXPECT_FALSE(c.closed);
  c.send(get("/healthz"));
  ASSERT_TRUE(answered(c, 2));
  EXPECT_EQ(face->server().awaiting(), 0u);
}

TEST_F(served_face, ABodyOver4KiBIsRefusedAnnouncedOrNot) {
  start();
  Client announced(port());
  // No body follows, so the refusal has to come from the announced length alone.
  announced.send(command("", "5000"));
  ASSERT_TRUE(answered(announced));
  EXPECT_TRUE(announced.got.starts_with("HTTP/1.1 413")) << announced.got;
  EXPECT_TRUE(closes(announced));

  Client chunked(port());
  std::string head = command("");
  // 17 is the length of "Content-Length: 0". Without that header the server cannot know the size
  // beforehand and has to count as the chunks come in.
  head.replace(head.find("Content-Length: 0"), 17, "Transfer-Encoding: chunked");
  chunked.send(head);
  // 400 is hexadecimal for 1024, so five chunks make 5120 bytes, over the limit of 4096.
  for (int i = 0; i < 5; ++i) chunked.send("400\r\n" + std::string(1024, '1') + "\r\n");
  chunked.send("0\r\n\r\n");
  ASSERT_TRUE(answered(chunked));
  EXPECT_TRUE(chunked.got.starts_with("HTTP/1.1 413")) << chunked.got;
  EXPECT_TRUE(desk.asked.empty());

  Client small(port());
  // 4000 digits and the 13 characters around them make 4013 bytes, just within the limit.
  small.send(command(R"({"value": ")" + std::string(4000, '1') + "\"}"));
  ASSERT_TRUE(serve_until([&] { return face->server().awaiting() == 1; })) << small.got;
  EXPECT_EQ(desk.asked.size(), 1u) << "4 KiB and less is read whole";
}

TEST_F(served_face, AResultWhoseClientWentAwayIsStillTaken) {
  start();
  {
    // The inner scope ends once the command is held, and the client's destructor then closes the
    // connection while the result is still due.
    Client c(port());
    c.send(command(R"({"value": "11900.000"})"));
    ASSERT_TRUE(serve_until([&] { return face->server().awaiting() == 1; }));
  }
  desk.results[7] = {commands::outcome::no_answer, "", ""};
  face->view_changed();
  // The desk gives up a result only when it is asked for it, so an empty map shows that the face
  // took it with nobody left to tell.
  EXPECT_TRUE(desk.results.empty());
  ASSERT_TRUE(serve_until([&] { return face->server().connections() == 0; }));
  // The wait itself must be gone too, or tickets of departed clients would pile up.
  EXPECT_EQ(face->waits().held(), 0u);
}

}  // namespace
}  // namespace tarvok::web
