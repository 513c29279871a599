// tarvok.key as anyone may have edited it: every entry fits its 19
// characters and holds no line end or quotation mark, and what was read
// reads back the same once saved.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_require.h"
#include "input/key_macro_file.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvok;
  const setup::macro_table first = input::parse_key_macros(fuzz::as_text(data, size));
  for (const std::string& entry : first) {
    fuzz::require(entry.size() <= setup::macro_length);
    fuzz::require(entry.find_first_of("\"\r\n") == std::string::npos);
  }
  fuzz::require(input::parse_key_macros(input::format_key_macros(first)) == first);
  return 0;
}
