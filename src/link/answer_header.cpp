/*
 * Picks the answer to one frame out of the collected characters. The frame yields the address and
 * mnemonic to look for; the text is then taken in stretches that end at "]", and each is searched
 * backwards for a matching header until one is found. On a match the buffer shrinks to that
 * answer, otherwise just the unfinished tail stays for the next attempt.
 */
#include "link/answer_header.h"

#include <string>

namespace tarvok::link {
namespace {

struct header {
  std::string_view address;   // decimal digits
  std::string_view mnemonic;  // with its "_"
};

std::optional<header> frame_header(std::string_view frame) {
  if (!frame.starts_with('<')) return std::nullopt;
  const std::size_t slash = frame.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::size_t underscore = frame.find('_', slash);
  if (underscore == std::string_view::npos) return std::nullopt;
  // "<05/BR_9600" has its slash at 3 and underscore at 6, giving "05" and "BR_". Both are views
  // into the frame, which must outlive them.
  return header{frame.substr(1, slash - 1), frame.substr(slash + 1, underscore - slash)};
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The last digit stays, so "00" becomes "0" and not an empty text.
std::string_view without_leading_zeros(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  return digits;
}

// Does `text` begin with ">" address "/" mnemonic "_" of `h`?
bool starts_with_header(std::string_view text, const header& h) {
  if (!text.starts_with('>')) return false;
  std::size_t end = 1;
  while (end < text.size() && is_digit(text[end])) ++end;
  const std::string_view address = text.substr(1, end - 1);
  if (address.empty() || without_leading_zeros(address) != without_leading_zeros(h.address)) return false;
  return text.substr(end).starts_with('/') && text.substr(end + 1).starts_with(h.mnemonic);
}

// The last header in `segment` (text that holds no "]"); a device's answer
// holds no "]" before its end, so an earlier header there was noise.
std::optional<std::size_t> last_header(std::string_view segment, const header& h) {
  for (std::size_t at = segment.rfind('>'); at != std::string_view::npos; at = segment.rfind('>', at - 1)) {
    if (starts_with_header(segment.substr(at), h)) return at;
    // Without this stop, at - 1 would wrap round to npos and the search would start again from the
    // end, forever.
    if (at == 0) break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string_view> find_answer(std::string_view collected, std::string_view frame) {
  const std::optional<header> h = frame_header(frame);
  if (!h || h->address.empty()) return std::nullopt;
  std::size_t begin = 0;
  for (std::size_t end = collected.find(']'); end != std::string_view::npos; end = collected.find(']', begin)) {
    if (const auto at = last_header(collected.substr(begin, end - begin), *h)) {
      // The offset from last_header counts from begin; the extra 1 takes in the "]".
      return collected.substr(begin + *at, end + 1 - (begin + *at));
    }
    begin = end + 1;
  }
  return std::nullopt;
}

bool take_answer(response_text& collected, std::string_view frame) {
  if (const auto answer = find_answer(collected.view(), frame)) {
    // The answer is a view into the collected text, so it is copied out before that text is
    // overwritten.
    collected.assign(std::string(*answer));
    return true;
  }
  const std::size_t end = collected.view().rfind(']');
  if (end != std::string_view::npos) collected.drop_front(end + 1);
  return false;
}

}  // namespace tarvok::link
