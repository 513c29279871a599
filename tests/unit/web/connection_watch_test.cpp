// The server's connection rules: how many are served, and the time each
// request may take from the moment the connection is ready for it.
#include <gtest/gtest.h>

#include "web/connection_watch.h"

namespace tarvok::web {
namespace {

using std::chrono::seconds;

TEST(ConnectionWatch, BeyondTheServedOnesAreRefusedUntilOneCloses) {
  // The limits are the places for requests, the places for event streams and the time one request
  // may take.
  connection_watch w({2, 8, seconds(30)});
  EXPECT_TRUE(w.opened(10, seconds(0)));
  EXPECT_TRUE(w.opened(11, seconds(0)));
  EXPECT_FALSE(w.opened(12, seconds(0)));
  EXPECT_FALSE(w.served(12));
  w.closed(12);
  EXPECT_FALSE(w.opened(13, seconds(0))) << "a refused one leaving frees no place";
  w.closed(10);
  EXPECT_TRUE(w.opened(14, seconds(0)));
  EXPECT_TRUE(w.served(11));
  // The three are 11, 13 and 14: a refused connection is counted as open until it is closed,
  // although it is not served.
  EXPECT_EQ(w.open(), 3u);
}

TEST(ConnectionWatch, EachRequestWithinTheLimitOfTheConnectionBeingReadyForIt) {
  connection_watch w({64, 8, seconds(30)});
  w.opened(5, seconds(100));
  w.opened(6, seconds(110));
  // Connection 5 is due at 130 and 6 at 140. Answering 5 at 120 starts its time afresh, which
  // moves it to 150 and leaves 6 as the next.
  EXPECT_EQ(w.next_deadline(), seconds(130));
  w.answered(5, seconds(120));  // its next request is due by 150
  EXPECT_EQ(w.next_deadline(), seconds(140));
  EXPECT_TRUE(w.take_overdue(seconds(139)).empty());
  // A deadline is overdue at its very second, not one later.
  EXPECT_EQ(w.take_overdue(seconds(140)), std::vector<int>{6});
  EXPECT_TRUE(w.take_overdue(seconds(141)).empty()) << "each given once";
  EXPECT_EQ(w.take_overdue(seconds(150)), std::vector<int>{5});
  EXPECT_FALSE(w.next_deadline());
}

TEST(ConnectionWatch, AnEventStreamHasNoDeadlineAndLeavesThePlacesOfRequests) {
  connection_watch w({1, 2, seconds(30)});
  w.opened(7, seconds(0));
  EXPECT_TRUE(w.streaming(7));
  EXPECT_FALSE(w.next_deadline());
  EXPECT_TRUE(w.take_overdue(seconds(3600)).empty());
  EXPECT_TRUE(w.opened(8, seconds(0))) << "the stream holds no place of a request";
  EXPECT_TRUE(w.streaming(8));
  EXPECT_TRUE(w.opened(9, seconds(0)));
  // A refused change leaves the connection as it was, so 9 goes on filling the only request place
  // until closing 7 frees a stream.
  EXPECT_FALSE(w.streaming(9)) << "two streams at most";
  EXPECT_FALSE(w.opened(10, seconds(0))) << "and it still holds its place as a request";
  w.closed(7);
  EXPECT_TRUE(w.streaming(9));
  EXPECT_TRUE(w.opened(11, seconds(0)));
  EXPECT_FALSE(w.streaming(12)) << "not a connection it knows";
}

TEST(ConnectionWatch, ASocketNumberGivenAgainIsANewConnection) {
  connection_watch w({1, 8, seconds(30)});
  w.opened(9, seconds(0));
  // The old entry must go before the places are counted, or the only place would still be taken.
  // The deadline is 50 + 30 and not the old 30.
  EXPECT_TRUE(w.opened(9, seconds(50)));  // the close went unseen
  EXPECT_EQ(w.open(), 1u);
  EXPECT_EQ(w.next_deadline(), seconds(80));
}

}  // namespace
}  // namespace tarvok::web
