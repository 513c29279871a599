/*
 * Guards a folder with an flock on its own descriptor and can name the process that has it. take
 * hands the locked descriptor to the object, whose destructor closes it and so gives up the lock.
 * holder needs no lock: it matches the folder's device and inode against the kernel's lock table,
 * then reads the command line of the pid found.
 */
#include "platform/files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace tarvok::platform {

std::unique_ptr<FolderLock> FolderLock::take(const std::filesystem::path& folder, int& error) {
  // An flock belongs to the open file, so a program started by exec that inherited the descriptor
  // would keep the folder locked; O_CLOEXEC prevents that.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  int locked = 0;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    error = errno;
    ::close(fd);
    return nullptr;
  }
  error = 0;
  return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() { ::close(fd_); }

namespace {

// The command line of a process, its arguments joined by blanks.
std::string command_of(long pid) {
  // The kernel ends each argument with a NUL: "tarvok\0--headless\0" becomes "tarvok --headless".
  // A process already gone gives an empty text.
  std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  while (!text.empty() && text.back() == '\0') text.pop_back();
  for (char& c : text) {
    if (c == '\0') c = ' ';
  }
  return text;
}

}  // namespace

std::optional<std::string> FolderLock::holder(const std::filesystem::path& folder) {
  struct stat st {};
  if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0) return std::nullopt;
  // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF": the holder's pid and the inode it locks.
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    std::istringstream fields(line);
    std::string id, kind, mode, access, device;
    long pid = 0;
    // A process still waiting for a lock is listed with "->" in this place, so it is passed over.
    if (!(fields >> id >> kind) || kind != "FLOCK") continue;
    if (!(fields >> mode >> access >> pid >> device)) continue;
    unsigned major_number = 0, minor_number = 0;
    unsigned long inode = 0;
    // The device numbers are hexadecimal and the inode decimal: "08:01:5678" gives major 8, minor
    // 1, inode 5678.
    if (std::sscanf(device.c_str(), "%x:%x:%lu", &major_number, &minor_number, &inode) != 3) continue;
    // Inode numbers are unique only within one file system, so the device must match too.
    if (inode != st.st_ino || makedev(major_number, minor_number) != st.st_dev) continue;
    const std::string command = command_of(pid);
    return "pid " + std::to_string(pid) + (command.empty() ? std::string() : ": " + command);
  }
  return std::nullopt;
}

}  // namespace tarvok::platform
