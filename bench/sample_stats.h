// Order statistics of repeated measurements: medians and tails, never means
// (a shared machine's outliers would dominate them).
#pragma once

#include <cstddef>
#include <vector>

namespace tarvok::bench {

struct sample_summary {
  std::size_t count = 0;
  double min = 0;
  double median = 0;
  double p90 = 0;
  double p99 = 0;
  double max = 0;
};

// Nearest-rank percentiles; an empty sample gives a summary of zeros.
sample_summary summarize(std::vector<double> samples);

}  // namespace tarvok::bench
