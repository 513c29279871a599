/*
 * Reads a benchmark's single numeric option; a bare command line takes the fallback, and a value
 * atoi cannot read becomes 1.
 */
#include "count_option.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace tarvok::bench {

int count_option(int argc, char** argv, std::string_view name, int fallback) {
  if (argc == 1) return fallback;
  if (argc == 3 && argv[1] == "--" + std::string(name)) return std::max(1, std::atoi(argv[2]));
  std::cerr << "usage: " << argv[0] << " [--" << name << " N]   (" << fallback << " by default)\n";
  std::exit(2);
}

}  // namespace tarvok::bench
