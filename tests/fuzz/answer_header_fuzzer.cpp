// Answers interleaved with line noise. Whatever the noise, what is taken as the
// answer starts with the outstanding frame's header and ends at the first "]"
// after it; noise that carries no ">" never hides a real answer after it, and
// collecting character by character (as the main loop does) takes that answer.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_require.h"
#include "link/answer_header.h"

namespace {

using tarvok::fuzz::require;

struct exchange {
  std::string_view frame;
  int address;
  std::string_view mnemonic;  // with "/" before and "_" after
  std::string_view answer;
};

constexpr std::array exchanges{
    exchange{"<10/PACOS_\r", 10, "/PACOS_", ">10/PACOS_0F0B0C0000\r]"},
    exchange{"<11/PACFS_\r", 11, "/PACFS_", ">11/PACFS_HHHH\r]"},
    exchange{"<12/ET_\r", 12, "/ET_", ">12/ET_MVX-7700 V2.10\r]"},
    exchange{"<7/UCA_12.5\r", 7, "/UCA_", ">7/UCA_?3 UNIT LOCKED\r]"},
};

// ">" and the frame's address as a number (leading zeros allowed), "/", the mnemonic and "_".
bool carries_header(std::string_view answer, const exchange& e) {
  if (!answer.starts_with('>')) return false;
  std::size_t at = 1;
  long address = 0;
  for (; at < answer.size() && answer[at] >= '0' && answer[at] <= '9'; ++at) {
    address = std::min(address * 10 + (answer[at] - '0'), 100000L);
  }
  return at > 1 && address == e.address && answer.substr(at).starts_with(e.mnemonic);
}

// Whatever is found is a header, a value without "]", and its "]".
void check_found(std::string_view collected, const exchange& e) {
  const auto found = tarvok::link::find_answer(collected, e.frame);
  if (!found) return;
  require(found->data() >= collected.data() && found->data() + found->size() <= collected.data() + collected.size());
  require(carries_header(*found, e) && found->ends_with(']'));
  require(found->find(']') == found->size() - 1);
}

void check_interleaved(std::string noise, const exchange& e) {
  std::replace(noise.begin(), noise.end(), '>', '<');
  const std::string line = noise + std::string(e.answer);
  require(tarvok::link::find_answer(line, e.frame) == e.answer);

  tarvok::link::response_text collected;
  bool taken = false;
  for (const char ch : line) {
    require(!taken);
    collected.append(ch);
    if (ch == ']') taken = tarvok::link::take_answer(collected, e.frame);
  }
  require(taken && collected.view() == e.answer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const exchange& e = exchanges[data[0] % exchanges.size()];
  const std::string noise(reinterpret_cast<const char*>(data + 1), size - 1);
  check_found(noise, e);
  check_found(noise + std::string(e.answer), e);
  check_interleaved(noise, e);
  return 0;
}
