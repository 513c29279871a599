// tarvok.flt as anyone may have left it: every entry fits the fault log
// screen's columns, and a history saved and loaded again is the history loaded.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "faultlog/fault_log_file.h"
#include "fuzz_require.h"
#include "scratch_folder.h"

namespace tarvok::fuzz {
namespace {

bool fits(const std::string& member, std::size_t size) {
  return member.size() <= size && member.find_first_of("\t\n") == std::string::npos;
}

void require_fits(const faultlog::fault_entry& e) {
  require(fits(e.date, faultlog::date_size) && fits(e.time, faultlog::time_size));
  require(fits(e.equipment, faultlog::equipment_size) && fits(e.fault, faultlog::fault_size));
}

faultlog::fault_list load(const std::filesystem::path& file) {
  faultlog::fault_list list;
  require(!faultlog::load_fault_log(file, list));
  return list;
}

}  // namespace
}  // namespace tarvok::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvok;
  static const fuzz::scratch_folder folder;
  auto first = fuzz::load(folder.write("tarvok.flt", fuzz::as_text(data, size)));
  std::for_each(first.begin(), first.end(), fuzz::require_fits);
  const auto saved = folder.file("saved.flt");
  fuzz::require(!faultlog::save_fault_log(saved, first));
  const auto second = fuzz::load(saved);
  fuzz::require(std::equal(first.begin(), first.end(), second.begin(), second.end()));
  return 0;
}
