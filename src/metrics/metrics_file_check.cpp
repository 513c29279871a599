/*
 * Compares the metrics path with each of the terminal's own files after resolving links and
 * relative parts, so another spelling of the same file is caught.
 */
#include "metrics/metrics_file_check.h"

#include <initializer_list>

namespace tarvok::metrics {

std::optional<std::string> refuse_metrics_file(const std::filesystem::path& file, const std::filesystem::path& work_dir) {
  std::error_code ec;
  const std::filesystem::path target = std::filesystem::weakly_canonical(std::filesystem::absolute(file, ec), ec);
  for (const char* own : {"tarvok.ini", "tarvok.flt", "tarvok.key"}) {
    std::error_code own_ec;
    // weakly_canonical also accepts a path whose last part does not exist yet.
    const std::filesystem::path kept = std::filesystem::weakly_canonical(work_dir / own, own_ec);
    if (!ec && !own_ec && target == kept) return "--metrics would replace " + std::string(own) + "; name another file";
  }
  return std::nullopt;
}

}  // namespace tarvok::metrics
