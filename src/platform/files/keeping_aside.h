// Moving a file to a new name in its folder without ever replacing a file of
// that name: what is kept aside is never lost to the next one kept aside.
#pragma once

#include <filesystem>

namespace tarvok::platform {

// Renames `from` to `to` unless `to` exists; 0, EEXIST when it does, or the
// errno of the failure. The new name is made durable.
int rename_without_replacing(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace tarvok::platform
