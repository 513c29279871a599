// tarvok.ini as anyone may have left it: reading never fails on an open file,
// every choice lands within its range, what was read reads back the same once
// written out, and the lines named as unread fit the screen's row.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_require.h"
#include "scratch_folder.h"
#include "shell/config_file.h"

namespace tarvok::fuzz {
namespace {

bool is_baud_text(const std::string& text) {
  for (int index = 0; index < 7; ++index)
    if (text == shell::baud_text_for_index(index)) return true;
  return false;
}

void require_ranges(const setup::configuration& c) {
  require(c.config_loaded);
  require(c.setup.redundant_flag == 0 || c.setup.redundant_flag == 1);
  require(c.setup.display_type == 0 || c.setup.display_type == 1);
  require(c.setup.com_port >= 0 && c.setup.com_port <= 3);
  require(c.setup.user_ps >= 0 && c.setup.user_ps <= 2);
  // The port speed is always set from this text: it is a real rate or still unset.
  require(c.baud_text.empty() || is_baud_text(c.baud_text));
}

bool same_setup(const setup::user_setup& a, const setup::user_setup& b) {
  return a.redundant_flag == b.redundant_flag && a.user_addr == b.user_addr && a.com_port == b.com_port &&
         a.user_br == b.user_br && a.user_ps == b.user_ps && a.display_type == b.display_type;
}

struct read_back {
  setup::configuration config;
  std::size_t unread = 0;  // lines named as not read
};

read_back read(const std::filesystem::path& file) {
  read_back got;
  const auto result = shell::read_config_file(file, got.config);
  require(result.outcome == shell::config_read::loaded && !result.fatal);
  int last = 0;
  for (const shell::unread_line& line : result.unread) {
    require(line.number > last && line.number <= 6);
    last = line.number;
    require(!shell::unread_line_text(line, 78).empty() && shell::unread_line_text(line, 78).size() <= 78);
  }
  got.unread = result.unread.size();
  return got;
}

}  // namespace
}  // namespace tarvok::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvok;
  static const fuzz::scratch_folder folder;
  const auto first = fuzz::read(folder.write("tarvok.ini", fuzz::as_text(data, size)));
  fuzz::require_ranges(first.config);
  const auto second = fuzz::read(folder.write("tarvok.ini", shell::format_config(first.config.setup)));
  fuzz::require(fuzz::same_setup(first.config.setup, second.config.setup));
  // What was read whole is written so that it reads whole again.
  fuzz::require(first.unread > 0 || second.unread == 0);
  return 0;
}
