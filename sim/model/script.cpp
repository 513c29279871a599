/*
 * Reads timed commands into a list sorted by time. Lines are trimmed and numbered, then next_word
 * cuts words off the front of the view it is given; what is left after the time is the command,
 * inner blanks included. A bad line does not end the reading: good lines are still kept, and only
 * the first error is reported.
 */
#include "model/script.h"

#include <algorithm>
#include <chrono>

#include "model/values.h"

namespace sim {

namespace {

constexpr std::string_view blanks = " \t\r";

std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

std::string_view next_word(std::string_view& s) {
  s = trim(s);
  const auto end = std::min(s.find_first_of(blanks), s.size());
  const auto word = s.substr(0, end);
  s = trim(s.substr(end));
  return word;
}

std::optional<ScriptLine> parse_line(std::string_view line, int number) {
  if (next_word(line) != "at") return std::nullopt;
  const auto seconds = parse_milli(next_word(line));
  // "at 1.5" alone is refused, as no command is left.
  if (!seconds || line.empty()) return std::nullopt;
  return ScriptLine{std::chrono::milliseconds(*seconds), std::string(line), number};
}

}  // namespace

Script parse_script(std::string_view text) {
  Script script;
  int number = 0;
  while (!text.empty()) {
    const auto end = std::min(text.find('\n'), text.size());
    const auto line = trim(text.substr(0, end));
    // The last line may lack its newline; min keeps the cut within the text.
    text.remove_prefix(std::min(end + 1, text.size()));
    // Blank and comment lines count too, so the number matches the file.
    ++number;
    if (line.empty() || line.starts_with('#')) continue;
    if (auto parsed = parse_line(line, number)) {
      script.lines.push_back(std::move(*parsed));
    } else if (script.error.empty()) {
      script.error = "line " + std::to_string(number) + ": expected at <seconds> <command>";
    }
  }
  std::stable_sort(script.lines.begin(), script.lines.end(),
                   [](const ScriptLine& a, const ScriptLine& b) { return a.at < b.at; });
  return script;
}

}  // namespace sim
