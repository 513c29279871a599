/*
 * Walks the search from first_probe through next_probe until none is left, and checks the address,
 * rate and running number of each probe.
 */
#include "search/probe_order.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvok::search {
namespace {

std::vector<probe> whole_search() {
  std::vector<probe> probes;
  for (std::optional<probe> p = first_probe(); p; p = next_probe(*p)) probes.push_back(*p);
  return probes;
}

TEST(SearchProbeOrder, GroupsOfNineEachAtEveryRateFrom19200Down) {
  const std::vector<probe> probes = whole_search();
  ASSERT_EQ(probes.size(), 255u * 7u);
  const std::vector<int> rate_order{6, 0, 1, 2, 3, 4, 5};
  std::size_t i = 0;
  // Groups start at 1, 10, 19 and so on; the last starts at 253 and is cut off at 255.
  for (int group = 1; group <= 255; group += 9) {
    const int end = std::min(group + 8, 255);
    for (const int rate : rate_order) {
      for (int address = group; address <= end; ++address, ++i) {
        ASSERT_EQ(probes[i], (probe{address, rate, static_cast<int>(i)})) << "probe " << i;
      }
    }
  }
  EXPECT_EQ(i, probes.size());
}

TEST(SearchProbeOrder, TheLastGroupIsShort) {
  const std::vector<probe> probes = whole_search();
  // Addresses 1 to 252 at seven rates take 1764 probes, so the group of three starts there and
  // changes rate after three.
  EXPECT_EQ(probes[252 * 7], (probe{253, 6, 252 * 7}));
  EXPECT_EQ(probes[252 * 7 + 3], (probe{253, 0, 252 * 7 + 3}));
  EXPECT_EQ(probes.back(), (probe{255, 5, 255 * 7 - 1}));
}

}  // namespace
}  // namespace tarvok::search
