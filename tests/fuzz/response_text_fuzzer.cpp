// The answer collection over an arbitrary line: it never holds more than its
// capacity, and what it holds is always the latest characters received.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_require.h"
#include "link/link_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tarvok::fuzz::require;
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  tarvok::link::response_text collected;
  for (std::size_t received = 1; received <= line.size(); ++received) {
    collected.append(line[received - 1]);
    require(collected.size() >= 1 && collected.size() <= tarvok::link::response_buffer_capacity);
    require(collected.view().size() == collected.size());
    require(collected.view() == line.substr(received - collected.size(), collected.size()));
  }
  return 0;
}
