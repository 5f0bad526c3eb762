#include "platform/base/Storage.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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

/// In a browser the folder lives in the page's memory: a flushed change asks the page
/// to copy the folder to the browser's storage (IndexedDB, one transaction, so the
/// stored copy is the old folder or the new one). Elsewhere the flush itself is the
/// whole job.
void AskPageToPersist([[maybe_unused]] const fs::path& folder) {
#ifdef __EMSCRIPTEN__
  EM_ASM({ if (Module.shrinkfallPersist) Module.shrinkfallPersist(UTF8ToString($0)); }, folder.c_str());
#endif
}

/// Why the page's last copy to the browser's storage failed, or empty: the copy runs
/// after the write returns, so its failure is told at the next flush.
std::string PagePersistError() {
#ifdef __EMSCRIPTEN__
  int size = EM_ASM_INT({
    var why = Module.shrinkfallPersistError || "";
    return why ? lengthBytesUTF8(why) + 1 : 0;
  });
  if (size <= 0) return {};
  std::string why(size_t(size), '\0');
  EM_ASM({ stringToUTF8(Module.shrinkfallPersistError, $0, $1); }, why.data(), size);
  why.resize(size_t(size) - 1);
  return why;
#else
  return {};
#endif
}

}  // namespace

fs::path Storage::DefaultFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return fs::path(xdg) / "shrinkfall";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".local" / "share" / "shrinkfall";
}

Storage::Storage(fs::path folder) : folder_(folder.empty() ? DefaultFolder() : std::move(folder)) {}

namespace {

const char* KindText(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

}  // namespace

Storage::Kind Storage::KindOf(std::string_view name) const {
  struct stat st;
  if (::lstat(PathOf(name).c_str(), &st) != 0) return Kind::None;
  if (S_ISREG(st.st_mode)) return Kind::File;
  if (S_ISLNK(st.st_mode)) return Kind::Link;
  if (S_ISDIR(st.st_mode)) return Kind::Folder;
  return Kind::Other;
}

std::string Storage::Unusable(std::string_view name) const {
  fs::path path = PathOf(name);
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
  if (S_ISLNK(st.st_mode)) {
    struct stat target;
    std::string to = ::stat(path.c_str(), &target) != 0 ? "nothing" : S_ISREG(target.st_mode) ? "a file" : KindText(target.st_mode);
    return path.string() + " is a link (to " + to + "); the game saves only to a plain file there";
  }
  return path.string() + " is " + KindText(st.st_mode) + ", not a save file";
}

bool Storage::Exists(std::string_view name) const { return KindOf(name) == Kind::File; }

Storage::ReadResult Storage::Read(std::string_view name, size_t maxBytes) const {
  return ReadPath(PathOf(name), maxBytes);
}

Storage::ReadResult Storage::ReadPath(const fs::path& path, size_t maxBytes) {
  ReadResult r;
  // O_NONBLOCK: opening a pipe for reading would wait for a writer for ever.
  Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  if (f.fd < 0) {
    r.status = Status::Fail("cannot open " + path.string() + ": " + Why(errno));
    return r;
  }
  struct stat st;
  if (::fstat(f.fd, &st) != 0) {
    r.status = Status::Fail("cannot read " + path.string() + ": " + Why(errno));
    return r;
  }
  if (!S_ISREG(st.st_mode)) {
    r.status = Status::Fail("cannot read " + path.string() + ": it is " + KindText(st.st_mode) + ", not a file");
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

namespace {
/// A file-size limit (ulimit -f) would kill the process with SIGXFSZ in the middle of
/// a write; ignored, the write fails with EFBIG like a full disk and the last good
/// file stays.
void IgnoreFileSizeSignal() {
  static const bool once = [] {
    ::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  (void)once;
}
}  // namespace

Storage::Status Storage::EnsureFolder() {
  IgnoreFileSizeSignal();
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) return Status::Fail("cannot make the folder " + folder_.string() + ": " + ec.message());
  return {};
}

Storage::Status Storage::SyncFolder() {
  Fd d{::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (d.fd < 0 || ::fsync(d.fd) != 0) return Status::Fail("cannot flush the folder " + folder_.string() + ": " + Why(errno));
  AskPageToPersist(folder_);
  if (std::string why = PagePersistError(); !why.empty())
    return Status::Fail("browser storage: " + why);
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

void Storage::RemoveStaleTemporaries(std::string_view name) {
  // "<name>.tmp" was the fixed name of earlier versions; "<name>.tmp-XXXXXX" are ours.
  // A writer that finishes takes a minute at most, so an older one was killed. Links
  // are removed, never followed; folders and anything else are left alone.
  std::string prefix = std::string(name) + ".tmp";
  std::error_code ec;
  time_t now = std::time(nullptr);
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    std::string file = it->path().filename().string();
    if (file != prefix && (file.rfind(prefix + "-", 0) != 0 || file.size() < prefix.size() + 7 ||
                           file.size() > prefix.size() + 8))
      continue;
    struct stat st;
    if (::lstat(it->path().c_str(), &st) != 0) continue;
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) continue;
    if (file != prefix && now - st.st_mtime < 60) continue;
    ::unlink(it->path().c_str());
  }
}

Storage::Status Storage::WriteDurable(std::string_view name, std::span<const uint8_t> bytes,
                                      std::string_view backupName, Flush flush) {
  if (Status s = EnsureFolder(); !s) return s;
  fs::path path = PathOf(name);
  // Replacing a link would leave its target behind with the old state for ever, and
  // renaming over a pipe or a device would destroy what the user put there.
  if (std::string why = Unusable(name); !why.empty()) return Status::Fail("cannot save: " + why);
  if (!backupName.empty())
    if (std::string why = Unusable(backupName); !why.empty()) return Status::Fail("cannot save: " + why);
  RemoveStaleTemporaries(name);
  std::string tempName = std::string(name) + ".tmp-XXXXXX";
  fs::path temp = PathOf(tempName);
  std::string tempBuf = temp.string();
  auto fail = [&](std::string what, int err) {
    ::unlink(tempBuf.c_str());
    return Status::Fail(what + ": " + Why(err));
  };
  {
    // mkostemp creates the file exclusively (O_EXCL): a link planted there is never
    // followed, and two writers never share a temporary file.
    Fd f{::mkostemp(tempBuf.data(), O_CLOEXEC)};
    if (f.fd < 0) {
      int err = errno;
      return Status::Fail("cannot create a temporary file in " + folder_.string() + ": " + Why(err));
    }
    temp = tempBuf;
    if (::fchmod(f.fd, 0644) != 0) return fail("cannot write " + temp.string(), errno);
    int err = 0;
    if (!WriteAll(f.fd, bytes, err)) return fail("cannot write " + temp.string(), err);
    if (flush == Flush::Yes && ::fsync(f.fd) != 0) return fail("cannot flush " + temp.string(), errno);
    if (::close(f.Release()) != 0) return fail("cannot write " + temp.string(), errno);
  }
  if (!backupName.empty() && Exists(name)) {
    fs::path backup = PathOf(backupName);
    // The current file becomes the backup through a second link to it, renamed over
    // the old backup: `name` itself never goes missing, so a reader of `name` alone
    // (a file packed by the save tools) always finds the old or the new content.
    std::string link = tempBuf + "b";
    if (::link(path.c_str(), link.c_str()) == 0) {
      if (::rename(link.c_str(), backup.c_str()) != 0) {
        int err = errno;
        ::unlink(link.c_str());
        return fail("cannot keep " + backup.string(), err);
      }
    } else if (::rename(path.c_str(), backup.c_str()) != 0) {
      // A folder without hard links: between the renames `name` is missing and the
      // backup holds the old content, where the game's reader falls back to it.
      return fail("cannot keep " + backup.string(), errno);
    }
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace " + path.string(), errno);
  if (flush == Flush::Yes) return SyncFolder();
  return {};
}

Storage::Status Storage::Remove(std::string_view name) {
  fs::path path = PathOf(name);
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    return Status::Fail("cannot delete " + path.string() + ": " + Why(errno));
  AskPageToPersist(folder_);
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
