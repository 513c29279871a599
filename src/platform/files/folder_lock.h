// One program per working folder: two programs rewriting one tarvok.flt from
// their own lists would drop each other's records. The lock is an exclusive
// flock on the folder itself, held while the object lives; the kernel
// releases it when the program ends in any way.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tarvok::platform {

class FolderLock {
 public:
  // The lock, or nothing with `error` set: EWOULDBLOCK when another program
  // holds it, else the errno of opening the folder.
  static std::unique_ptr<FolderLock> take(const std::filesystem::path& folder, int& error);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Who holds the lock on `folder`, as the kernel lists it: "pid 1234: tarvok
  // --headless"; nothing when no holder can be named.
  static std::optional<std::string> holder(const std::filesystem::path& folder);

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace tarvok::platform
