#include "platform/files/keeping_aside.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/descriptor_io.h"

namespace tarvok::platform {
namespace {

// Where the file system cannot rename without replacing: a second name first
// (which fails on an existing one), then the old name goes.
int link_then_unlink(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  if (::unlink(from.c_str()) != 0) {
    const int error = errno;
    ::unlink(to.c_str());
    return error;
  }
  return 0;
}

}  // namespace

int rename_without_replacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  int error = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
  if (error == EINVAL || error == ENOSYS) error = link_then_unlink(from, to);
  if (error == 0) sync_folder_of(to);
  return error;
}

}  // namespace tarvok::platform
