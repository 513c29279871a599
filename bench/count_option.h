// The one option every benchmark takes: how many samples, cycles or runs.
#pragma once

#include <string_view>

namespace tarvok::bench {

// `program [--name N]`: N (at least 1), or `fallback` when not given. Anything
// else prints the usage and ends the program with 2.
int count_option(int argc, char** argv, std::string_view name, int fallback);

}  // namespace tarvok::bench
