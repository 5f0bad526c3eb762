#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace sf {

/// An advisory lock on a folder, held while the object lives: a lock file in the
/// folder under flock(). The lock ends with the process, however it ends, so a killed
/// game never leaves a stale lock behind.
class FolderLock {
 public:
  static constexpr const char* kFileName = "lock";

  /// Makes the folder if needed and takes its lock. Nothing, with `error` saying why,
  /// when another process holds it or the folder cannot be used.
  static std::optional<FolderLock> Acquire(const std::filesystem::path& folder, std::string& error);

  FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FolderLock& operator=(FolderLock&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  FolderLock(const FolderLock&) = delete;
  ~FolderLock();

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace sf
