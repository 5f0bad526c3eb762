#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sf {

/// The app's private data folder: plain files by name, an atomic durable write, and
/// the preferences store (a file that the game only ever clears).
/// File names are plain names inside the folder, never paths. Nothing throws: every
/// failure comes back as a status whose text says what failed and why.
class Storage {
 public:
  struct Status {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
    static Status Fail(std::string e) { return Status{false, std::move(e)}; }
  };
  struct ReadResult {
    Status status;
    std::vector<uint8_t> bytes;
  };
  enum class Flush { No, Yes };

  /// $XDG_DATA_HOME/shrinkfall, or ~/.local/share/shrinkfall when it is not set.
  static std::filesystem::path DefaultFolder();
  /// `folder` empty: DefaultFolder(). The folder is made on the first write.
  explicit Storage(std::filesystem::path folder = {});

  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path PathOf(std::string_view name) const { return folder_ / std::string(name); }

  /// What stands at a name, links not followed.
  enum class Kind { None, File, Link, Folder, Other };
  Kind KindOf(std::string_view name) const;
  /// Why the game cannot read or replace what stands at `name` (a folder, a pipe, a
  /// device, a link), or empty for a plain file or nothing.
  std::string Unusable(std::string_view name) const;

  /// A plain file (not a link, a folder, a pipe or a device) is there.
  bool Exists(std::string_view name) const;
  /// Reads the whole file; a file larger than `maxBytes` is an error, not read, and so
  /// is anything but a plain file (opening never blocks on a pipe).
  ReadResult Read(std::string_view name, size_t maxBytes) const;
  /// The same for a path anywhere (the save tools).
  static ReadResult ReadPath(const std::filesystem::path& path, size_t maxBytes);
  /// Replaces the file in place (not crash-safe; see WriteDurable).
  Status Write(std::string_view name, std::span<const uint8_t> bytes);
  /// Replaces `name` so that a crash or power cut at any moment leaves either the old
  /// or the new content: writes a temporary file of a fresh name ("<name>.tmp-XXXXXX",
  /// created exclusively, so no link planted there is followed) in the same folder,
  /// flushes it to disk, turns the current file into `backupName` (when given and the
  /// file exists), renames the new file over `name` and flushes the folder. On failure
  /// the temporary file is removed and `name` (or its backup) still holds the last good
  /// content; a full disk or a file-size limit fails the write, never the process.
  /// Nothing but a plain file is ever replaced: a `name` or `backupName` that is a link,
  /// a folder, a pipe or a device fails the write with a message saying so. Temporary
  /// files a killed writer left behind are removed.
  /// Flush::No skips both flushes: atomic against a crash of the game, not a power cut.
  Status WriteDurable(std::string_view name, std::span<const uint8_t> bytes, std::string_view backupName = {},
                      Flush flush = Flush::Yes);
  Status Remove(std::string_view name);
  /// Renames `name` to "<name>.<tag>-<date>-<time>" (with a counter if that exists),
  /// never replacing another file. Returns the new name in `newName`.
  Status MoveAside(std::string_view name, std::string_view tag, std::string& newName);

  /// The preferences store: a file in the folder that the game never writes.
  static constexpr std::string_view kPreferencesName = "preferences";
  Status ClearPreferences() { return Remove(kPreferencesName); }

 private:
  Status EnsureFolder();
  Status SyncFolder();
  void RemoveStaleTemporaries(std::string_view name);

  std::filesystem::path folder_;
};

}  // namespace sf
