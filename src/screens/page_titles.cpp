#include "screens/page_titles.h"

#include <array>

#include "screens/page_frame.h"

namespace tarvok::screens {
namespace {

struct title_pair {
  page_title redundant;
  page_title single;
};

// Indexed by page id.
constexpr std::array<title_pair, run::page_count> titles{{
    {},
    {{"REDUNDANT CONFIGURATION - STATUS SCREEN", 20}, {"SINGLE MVX-7700 CONFIGURATION - STATUS SCREEN", 18}},
    {{"REDUNDANT CONFIGURATION - PRE-SELECT SCREEN", 18},
     {"SINGLE MVX-7700 CONFIGURATION - PRE-SELECT SCREEN", 16}},
    {{"REDUNDANT CONFIGURATION - COMM/UTIL SCREEN", 19}, {"SINGLE MVX-7700 CONFIGURATION - COMM/UTIL SCREEN", 16}},
    {{"REDUNDANT CONFIGURATION - TERMINAL MODE", 20}, {"SINGLE MVX-7700 CONFIGURATION - TERMINAL MODE", 18}},
    {{"REDUNDANT CONFIGURATION - CURRENT FAULT LOG", 18}, {"SINGLE MVX-7700 CONFIGURATION - CURRENT FAULT LOG", 16}},
    {{"REDUNDANT CONFIGURATION - TERMINAL MODE", 20}, {"SINGLE MVX-7700 CONFIGURATION - TERMINAL MODE", 18}},
}};

}  // namespace

page_title title_of(page shown, bool redundant) {
  const auto& pair = titles[static_cast<std::size_t>(run::page_index(shown))];
  return redundant ? pair.redundant : pair.single;
}

void write_page_title(platform::Screen& screen, page shown, bool redundant) {
  const kept_text_position keep(screen);
  const auto title = title_of(shown, redundant);
  write_at(screen, 1, title.col, title.text);
  if (shown == page::key_definitions) write_at(screen, 2, 24, "KEY DEFINITION / MACROS SCREEN");
}

}  // namespace tarvok::screens
