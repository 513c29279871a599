/*
 * Sorts its own copy of the samples and reads the figures off by position.
 */
#include "sample_stats.h"

#include <algorithm>
#include <cmath>

namespace tarvok::bench {
namespace {

// Needs at least one sample. The rank counts from 1: of 15 samples, p90 is the 14th (13.5 rounded
// up) and p99 the 15th.
double nearest_rank(const std::vector<double>& sorted, double fraction) {
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

sample_summary summarize(std::vector<double> samples) {
  if (samples.empty()) return {};
  std::sort(samples.begin(), samples.end());
  const std::size_t n = samples.size();
  const double median = n % 2 != 0 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
  return {n, samples.front(), median, nearest_rank(samples, 0.90), nearest_rank(samples, 0.99), samples.back()};
}

}  // namespace tarvok::bench
