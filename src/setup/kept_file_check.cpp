#include "setup/kept_file_check.h"

#include <array>

namespace tarvok::setup {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 5> kept_files{"tarvok.ini", "tarvok.flt", "tarvok.key", "tarvok.audit",
                                               "tarvok.tokens"};

// The same path once links and dots are resolved, or, for files that are
// there, the same file (a hard link has a name of its own).
bool leads_to(const fs::path& file, const fs::path& kept) {
  std::error_code file_ec;
  std::error_code kept_ec;
  const fs::path target = fs::weakly_canonical(fs::absolute(file, file_ec), file_ec);
  const fs::path own = fs::weakly_canonical(fs::absolute(kept, kept_ec), kept_ec);
  if (!file_ec && !kept_ec && target == own) return true;
  std::error_code same_ec;
  return fs::equivalent(file, kept, same_ec) && !same_ec;
}

}  // namespace

std::optional<std::string> refuse_kept_file(std::string_view option, const fs::path& file,
                                            const std::vector<fs::path>& folders) {
  for (const fs::path& folder : folders) {
    for (const char* kept : kept_files) {
      if (leads_to(file, folder / kept)) return std::string(option) + " would write into " + kept + "; name another file";
    }
  }
  return std::nullopt;
}

std::optional<std::string> refuse_kept_files(const std::vector<named_file>& files,
                                             const std::vector<fs::path>& folders) {
  for (const named_file& named : files) {
    if (auto refused = refuse_kept_file(named.option, named.file, folders)) return refused;
  }
  return std::nullopt;
}

}  // namespace tarvok::setup
