/*
 * Tells the device's parity from the shape of its answer alone: without a '?', the even-parity
 * probe was understood.
 */
#include "search/answer_parity.h"

namespace tarvok::search {

int parity_of_answer(std::string_view answer) {
  constexpr int even = 0, odd = 1, none = 2;
  if (answer.find('?') == std::string_view::npos) return even;
  const std::size_t blank = answer.find(' ');
  if (blank == std::string_view::npos || blank + 1 >= answer.size()) return odd;
  return answer[blank + 1] == ' ' ? none : odd;
}

}  // namespace tarvok::search
