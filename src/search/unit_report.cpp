#include "search/unit_report.h"

namespace tarvok::search {
namespace {

// The text after the first "= " at or after `from`, up to the next carriage
// return (or the answer's "]", should the carriage return be missing).
std::optional<std::string> piece_after(std::string_view answer, std::size_t from) {
  if (from == std::string_view::npos) return std::nullopt;
  const std::size_t equals = answer.find("= ", from);
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view rest = answer.substr(equals + 2);
  return std::string(rest.substr(0, rest.find_first_of("\r]")));
}

}  // namespace

unit_report read_unit_report(std::string_view answer) {
  return {piece_after(answer, 0), piece_after(answer, answer.find("Rate")), piece_after(answer, answer.find("Par"))};
}

}  // namespace tarvok::search
