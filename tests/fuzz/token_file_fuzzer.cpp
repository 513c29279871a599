// tarvok.tokens as anyone may have edited it: a file that does not read is
// refused whole, in one line, naming the line; every token read has a usable
// name, a role and a hash of 64 lower-case hex digits; what was read reads
// back the same once written out; and any presented token is only ever
// taken for the one whose hash it has.

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_require.h"
#include "platform/files/line_appending.h"
#include "scratch_folder.h"
#include "setup/access_tokens.h"

namespace tarvok::fuzz {
namespace {

bool hex_hash(std::string_view text) {
  if (text.size() != 64) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

setup::token_file read_private(const scratch_folder& folder, std::string_view bytes) {
  const auto file = folder.write("tarvok.tokens", bytes);
  if (::chmod(file.c_str(), 0600) != 0) __builtin_trap();
  return setup::read_token_file(file);
}

}  // namespace
}  // namespace tarvok::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvok;
  static const fuzz::scratch_folder folder;
  const std::string_view bytes = fuzz::as_text(data, size);
  const setup::token_file read = fuzz::read_private(folder, bytes);
  if (read.refusal) {
    fuzz::require(read.tokens.empty());
    fuzz::require(read.refusal->find('\n') == std::string::npos);
    return 0;
  }
  std::string written;
  for (const setup::access_token& t : read.tokens) {
    fuzz::require(setup::usable_token_name(t.name));
    fuzz::require(fuzz::hex_hash(t.hash));
    written += t.name + " " + std::string(setup::role_name(t.role)) + " " + t.hash + "\n";
  }
  const setup::token_file again = fuzz::read_private(folder, written);
  fuzz::require(!again.refusal && again.tokens.size() == read.tokens.size());
  for (std::size_t i = 0; i < read.tokens.size(); ++i) {
    fuzz::require(again.tokens[i].name == read.tokens[i].name && again.tokens[i].role == read.tokens[i].role &&
                  again.tokens[i].hash == read.tokens[i].hash);
  }
  // The input itself presented as a token.
  if (const setup::access_token* found = setup::find_token(read.tokens, bytes)) {
    fuzz::require(found->hash == platform::sha256_hex(bytes));
  }
  return 0;
}
