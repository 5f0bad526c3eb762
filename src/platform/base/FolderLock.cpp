/*
 * Opens a file in the folder, takes an exclusive flock() on it without waiting, and hands the
 * descriptor to the returned object, whose destructor closes it and so ends the lock.
 */
#include "platform/base/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sf {

std::optional<FolderLock> FolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "cannot make the folder " + folder.string() + ": " + ec.message();
    return std::nullopt;
  }
  std::filesystem::path path = folder / kFileName;
  // The file stays on disk afterwards; only the flock marks the folder as taken. O_CLOEXEC stops
  // an exec'd program from keeping the lock alive.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    error = "cannot open " + path.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first because close() may change errno.
    int err = errno;
    ::close(fd);
    error = err == EWOULDBLOCK ? "another copy of the game is running on the save folder " + folder.string()
                               : "cannot lock " + path.string() + ": " + std::strerror(err);
    return std::nullopt;
  }
  return FolderLock(fd);
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace sf
