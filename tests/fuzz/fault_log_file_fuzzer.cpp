// tarvok.flt as anyone may have left it: it is read as a history, or found
// damaged (with the records of its whole lines, or none); every entry fits the
// fault log screen's columns; the verdict and the records are the same
// whatever pieces the bytes come in; what was read, saved and read again is
// what was read, and a record added at its end is read back after it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "faultlog/fault_log_file.h"
#include "fuzz_require.h"
#include "scratch_folder.h"

namespace tarvok::fuzz {
namespace {

using faultlog::history_read;

bool fits(const std::string& member, std::size_t size) {
  return member.size() <= size && member.find_first_of("\t\n") == std::string::npos;
}

void require_fits(const faultlog::fault_entry& e) {
  require(fits(e.date, faultlog::date_size) && fits(e.time, faultlog::time_size));
  require(fits(e.equipment, faultlog::equipment_size) && fits(e.fault, faultlog::fault_size));
}

std::vector<faultlog::fault_entry> entries(const faultlog::fault_list& list) { return {list.begin(), list.end()}; }

// The bytes `chunk` at a time, as a reader of the file would give them.
platform::file_reader in_pieces(std::string_view bytes, std::size_t chunk) {
  return [=](const std::filesystem::path&, const platform::piece_taker& take) {
    for (std::size_t at = 0; at < bytes.size(); at += chunk) {
      if (!take(bytes.substr(at, chunk))) break;
    }
    return std::optional<platform::read_failure>();
  };
}

}  // namespace
}  // namespace tarvok::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvok;
  static const fuzz::scratch_folder folder;
  const std::string_view bytes = fuzz::as_text(data, size);
  faultlog::fault_list first;
  const auto read = faultlog::read_fault_log(folder.write("tarvok.flt", bytes), first);
  fuzz::require(read.what == fuzz::history_read::result::read || read.what == fuzz::history_read::result::damaged);

  const std::size_t chunk = size == 0 ? 1 : 1 + data[0] % 200;
  faultlog::fault_list pieces;
  const auto read_in_pieces = faultlog::read_fault_log("tarvok.flt", pieces, fuzz::in_pieces(bytes, chunk));
  fuzz::require(read_in_pieces.what == read.what && read_in_pieces.lines_left_out == read.lines_left_out);
  fuzz::require(fuzz::entries(pieces) == fuzz::entries(first));
  std::for_each(first.begin(), first.end(), fuzz::require_fits);
  if (read.what == fuzz::history_read::result::read) {
    fuzz::require(read_in_pieces.size == read.size && read_in_pieces.torn == read.torn);
  }

  const auto saved = folder.file("saved.flt");
  std::uintmax_t saved_size = 0;
  fuzz::require(!faultlog::save_fault_log(saved, first, platform::replace_file_in_pieces, &saved_size));
  faultlog::fault_list second;
  const auto read_again = faultlog::read_fault_log(saved, second);
  fuzz::require(read_again.what == fuzz::history_read::result::read && !read_again.torn && read_again.size == saved_size);
  fuzz::require(fuzz::entries(first) == fuzz::entries(second));

  fuzz::require(second.append("12/24/26", "10:11:12", "Unit B", "LNA:  Low Noise Amplifier fault"));
  fuzz::require(faultlog::append_new_faults(saved, second, saved_size).outcome == platform::append_outcome::appended);
  faultlog::fault_list third;
  fuzz::require(faultlog::read_fault_log(saved, third).what == fuzz::history_read::result::read);
  fuzz::require(fuzz::entries(third) == fuzz::entries(second));
  return 0;
}
