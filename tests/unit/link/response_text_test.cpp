/*
 * Feeds characters one at a time into the buffer that collects a device answer and checks what is
 * left in it. Filling it exactly is no overflow; the next character is, and it makes room by
 * dropping old text.
 */
#include <gtest/gtest.h>

#include <string>

#include "link/link_state.h"

namespace tarvok::link {
namespace {

void append_all(response_text& text, const std::string& chars) {
  for (const char ch : chars) text.append(ch);
}

TEST(LinkResponseText, CollectsUpToItsCapacity) {
  response_text text;
  const std::string answer = ">10/PACOS_0F0B0C0000\r]";
  append_all(text, answer);
  EXPECT_EQ(text.view(), answer);
  text.clear();
  EXPECT_TRUE(text.empty());

  append_all(text, std::string(response_buffer_capacity, 'x'));
  EXPECT_EQ(text.size(), response_buffer_capacity);
  EXPECT_EQ(text.overflows(), 0u);
}

TEST(LinkResponseText, ALineThatFillsItStartsAfreshSoTheNextAnswerFits) {
  response_text text;
  append_all(text, std::string(response_buffer_capacity, '~'));  // a chattering line, no "]"
  const std::string answer = ">11/ET_MVX-7700 V2.10\r]";
  append_all(text, answer);
  EXPECT_EQ(text.overflows(), 1u);
  EXPECT_EQ(text.view(), answer);
  EXPECT_LE(text.size(), response_buffer_capacity);
}

// The first five characters of the answer still fit behind the noise and the sixth overflows.
// Those five must survive the drop, so the buffer cannot simply be emptied at that point.
TEST(LinkResponseText, AnAnswerThatBeganBehindANoiseBurstStaysWhole) {
  response_text text;
  append_all(text, std::string(response_buffer_capacity - 5, '~'));
  const std::string answer = ">11/ET_MVX-7700 V2.10\r]";
  append_all(text, answer);
  EXPECT_EQ(text.overflows(), 1u);
  EXPECT_EQ(text.view(), answer);
}

// The cast wraps, so the input runs through all 256 byte values again and again.
TEST(LinkResponseText, NeverHoldsMoreThanItsCapacity) {
  response_text text;
  for (int i = 0; i < 10'000; ++i) {
    text.append(static_cast<char>(i));
    ASSERT_LE(text.size(), response_buffer_capacity);
  }
  EXPECT_GT(text.overflows(), 50u);
}

}  // namespace
}  // namespace tarvok::link
