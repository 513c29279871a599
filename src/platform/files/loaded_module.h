// A module of the program's own (a face with libraries the rest does without),
// loaded when an option asks for it: looked for beside the program first (a
// build folder), then in the folder it is installed to. A module once loaded
// stays until the program ends: its libraries keep handlers of their own.
#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace tarvok::platform {

struct loaded_module {
  void* handle = nullptr;
  std::filesystem::path file;

  // The address of an exported symbol; null when the module has none.
  void* symbol(const char* name) const;
};

// The folders looked in, in order, for `file_name`.
std::vector<std::filesystem::path> module_folders();
// The module, or why it could not be loaded (every place looked at).
std::variant<loaded_module, std::string> load_module(const std::string& file_name);
// What a module exports under `symbol` (its entry), or why there is none.
std::variant<void*, std::string> module_entry(const std::string& file_name, const char* symbol);

// The entry as the function it is, or why `what` (e.g. "the SNMP face")
// cannot be loaded.
template <typename Function>
std::variant<Function, std::string> module_function(const std::string& file_name, const char* symbol,
                                                    const std::string& what) {
  auto entry = module_entry(file_name, symbol);
  if (const auto* why = std::get_if<std::string>(&entry)) return "cannot load " + what + ": " + *why;
  return reinterpret_cast<Function>(std::get<void*>(entry));
}

}  // namespace tarvok::platform
