/*
 * Finds a shared library by file name, loads it and looks up an exported symbol in it.
 * module_entry calls load_module, which tries the folders from module_folders in order, then asks
 * the loaded module for the symbol; a failure comes back as text in the variant. No handle is
 * closed here, so an entry's address outlives the loaded_module it came from.
 */
#include "platform/files/loaded_module.h"

#include <dlfcn.h>

#include <system_error>

namespace tarvok::platform {

void* loaded_module::symbol(const char* name) const { return handle == nullptr ? nullptr : ::dlsym(handle, name); }

std::vector<std::filesystem::path> module_folders() {
  std::vector<std::filesystem::path> folders;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) folders.push_back(program.parent_path());
  const std::filesystem::path installed = TARVOK_MODULE_DIR;
  // A program run from the installed folder would otherwise have it searched, and its load error
  // reported, twice.
  if (folders.empty() || folders.front() != installed) folders.push_back(installed);
  return folders;
}

std::variant<loaded_module, std::string> load_module(const std::string& file_name) {
  std::string reasons;
  for (const std::filesystem::path& folder : module_folders()) {
    const std::filesystem::path file = folder / file_name;
    std::error_code error;
    // A file that is absent adds no reason; one that is there but does not load adds its own, and
    // the search goes on.
    if (!std::filesystem::exists(file, error)) continue;
    // Bound at once: a missing library shows here, not in the middle of a poll.
    if (void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) return loaded_module{handle, file};
    // dlerror clears its message once read, so the pointer is kept for the null test and the text.
    const char* why = ::dlerror();
    reasons += (reasons.empty() ? "" : "; ") + std::string(why != nullptr ? why : file.string());
  }
  if (!reasons.empty()) return reasons;
  std::string looked;
  for (const std::filesystem::path& folder : module_folders()) looked += (looked.empty() ? "" : ", ") + folder.string();
  return file_name + " is in none of " + looked;
}

std::variant<void*, std::string> module_entry(const std::string& file_name, const char* symbol) {
  auto loaded = load_module(file_name);
  if (auto* why = std::get_if<std::string>(&loaded)) return std::move(*why);
  const auto& module = std::get<loaded_module>(loaded);
  if (void* entry = module.symbol(symbol)) return entry;
  return module.file.string() + " is not one of this program's modules (no " + symbol + ")";
}

}  // namespace tarvok::platform
