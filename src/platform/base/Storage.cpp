#include "platform/base/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace sf {

namespace fs = std::filesystem;

namespace {

std::string Why(int err) { return std::strerror(err); }

/// Closes a descriptor on every path out.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  int Release() {
    int f = fd;
    fd = -1;
    return f;
  }
};

bool WriteAll(int fd, std::span<const uint8_t> bytes, int& err) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    done += size_t(n);
  }
  return true;
}

}  // namespace

fs::path Storage::DefaultFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return fs::path(xdg) / "shrinkfall";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".local" / "share" / "shrinkfall";
}

Storage::Storage(fs::path folder) : folder_(folder.empty() ? DefaultFolder() : std::move(folder)) {}

bool Storage::Exists(std::string_view name) const {
  struct stat st;
  return ::stat(PathOf(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Storage::ReadResult Storage::Read(std::string_view name, size_t maxBytes) const {
  ReadResult r;
  fs::path path = PathOf(name);
  Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (f.fd < 0) {
    r.status = Status::Fail("cannot open " + path.string() + ": " + Why(errno));
    return r;
  }
  struct stat st;
  if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    r.status = Status::Fail(path.string() + " is not a regular file");
    return r;
  }
  if (uint64_t(st.st_size) > maxBytes) {
    r.status = Status::Fail(path.string() + " is " + std::to_string(st.st_size) + " bytes, more than the " +
                            std::to_string(maxBytes) + " a save may have");
    return r;
  }
  // Read at most one byte past the cap, in case the file grew since fstat.
  r.bytes.resize(size_t(st.st_size) + 1);
  size_t got = 0;
  while (got < r.bytes.size()) {
    ssize_t n = ::read(f.fd, r.bytes.data() + got, r.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      r.status = Status::Fail("cannot read " + path.string() + ": " + Why(errno));
      r.bytes.clear();
      return r;
    }
    if (n == 0) break;
    got += size_t(n);
  }
  if (got > maxBytes) {
    r.status = Status::Fail(path.string() + " grew past " + std::to_string(maxBytes) + " bytes while being read");
    r.bytes.clear();
    return r;
  }
  r.bytes.resize(got);
  return r;
}

Storage::Status Storage::EnsureFolder() {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) return Status::Fail("cannot make the folder " + folder_.string() + ": " + ec.message());
  return {};
}

Storage::Status Storage::SyncFolder() {
  Fd d{::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (d.fd < 0 || ::fsync(d.fd) != 0) return Status::Fail("cannot flush the folder " + folder_.string() + ": " + Why(errno));
  return {};
}

Storage::Status Storage::Write(std::string_view name, std::span<const uint8_t> bytes) {
  if (Status s = EnsureFolder(); !s) return s;
  fs::path path = PathOf(name);
  Fd f{::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
  int err = 0;
  if (f.fd < 0) return Status::Fail("cannot create " + path.string() + ": " + Why(errno));
  if (!WriteAll(f.fd, bytes, err)) return Status::Fail("cannot write " + path.string() + ": " + Why(err));
  if (::close(f.Release()) != 0) return Status::Fail("cannot write " + path.string() + ": " + Why(errno));
  return {};
}

Storage::Status Storage::WriteDurable(std::string_view name, std::span<const uint8_t> bytes,
                                      std::string_view backupName, Flush flush) {
  if (Status s = EnsureFolder(); !s) return s;
  fs::path path = PathOf(name);
  fs::path temp = PathOf(std::string(name) + ".tmp");
  auto fail = [&](std::string what, int err) {
    ::unlink(temp.c_str());
    return Status::Fail(what + ": " + Why(err));
  };
  {
    Fd f{::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (f.fd < 0) return fail("cannot create " + temp.string(), errno);
    int err = 0;
    if (!WriteAll(f.fd, bytes, err)) return fail("cannot write " + temp.string(), err);
    if (flush == Flush::Yes && ::fsync(f.fd) != 0) return fail("cannot flush " + temp.string(), errno);
    if (::close(f.Release()) != 0) return fail("cannot write " + temp.string(), errno);
  }
  // Between these two renames `name` is missing and the backup holds the old content;
  // a reader that falls back to the backup still finds the last good state.
  if (!backupName.empty() && Exists(name)) {
    fs::path backup = PathOf(backupName);
    if (::rename(path.c_str(), backup.c_str()) != 0) return fail("cannot keep " + backup.string(), errno);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace " + path.string(), errno);
  if (flush == Flush::Yes) return SyncFolder();
  return {};
}

Storage::Status Storage::Remove(std::string_view name) {
  fs::path path = PathOf(name);
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    return Status::Fail("cannot delete " + path.string() + ": " + Why(errno));
  return {};
}

Storage::Status Storage::MoveAside(std::string_view name, std::string_view tag, std::string& newName) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  fs::path from = PathOf(name);
  for (int n = 0; n < 1000; ++n) {
    newName = std::string(name) + "." + std::string(tag) + "-" + stamp + (n ? "-" + std::to_string(n) : "");
    fs::path to = PathOf(newName);
    // link() never replaces an existing file, unlike rename().
    if (::link(from.c_str(), to.c_str()) == 0) {
      ::unlink(from.c_str());
      return {};
    }
    if (errno == EEXIST) continue;
    // A folder without hard links: rename, having checked the name is free.
    if (::access(to.c_str(), F_OK) == 0) continue;
    if (::rename(from.c_str(), to.c_str()) == 0) return {};
    return Status::Fail("cannot move " + from.string() + " aside: " + Why(errno));
  }
  return Status::Fail("cannot move " + from.string() + " aside: too many files of that name");
}

}  // namespace sf
