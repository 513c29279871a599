// Writes that fail as on a full disk (or for any errno), for the files the
// program keeps: the fault history (added to and written whole) and the rest.
#pragma once

#include <optional>

#include "run/session.h"

namespace tarvok::testing {

// Every write of the fault history fails with `error`; each try counted in `tries` when given.
inline void fail_history_writes(run::platform_services& platform, int error, int* tries = nullptr) {
  const platform::file_error failure{platform::file_error::step::write, error};
  platform.append_file = [=](const std::filesystem::path&, std::string_view, std::uintmax_t) {
    if (tries != nullptr) ++*tries;
    return platform::append_result{platform::append_outcome::failed, failure};
  };
  platform.replace_in_pieces = [=](const std::filesystem::path&, const platform::text_pieces&) {
    if (tries != nullptr) ++*tries;
    return std::optional<platform::file_error>(failure);
  };
}

// The other files (configuration, key macros, metrics) fail alike.
inline void fail_other_writes(run::platform_services& platform, int error, int* tries = nullptr) {
  platform.replace_file = [=](const std::filesystem::path&, std::string_view) {
    if (tries != nullptr) ++*tries;
    return std::optional<platform::file_error>(platform::file_error{platform::file_error::step::write, error});
  };
}

inline void restore_writes(run::platform_services& platform) {
  platform.append_file = platform::append_to_file;
  platform.replace_in_pieces = platform::replace_file_in_pieces;
  platform.replace_file = platform::replace_file;
}

}  // namespace tarvok::testing
