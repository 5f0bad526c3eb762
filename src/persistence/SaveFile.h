#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "persistence/SaveData.h"
#include "platform/base/Storage.h"

namespace sf {

/// The save file "data.save" in the app's data folder, with a backup of the previous
/// good save beside it.
///
/// Loading tries the save, then the backup. A file that exists but cannot be read is
/// moved aside under a new name (so the next save never overwrites it) and the caller
/// gets a message for the player. Saving writes durably (see Storage::WriteDurable); a
/// failed write is logged and returned, and the last good save stays in place.
class SaveFile {
 public:
  static constexpr std::string_view kFileName = "data.save";
  static constexpr std::string_view kBackupName = "data.save.bak";
  /// A real save is about 1.9 KB; anything past this is not one.
  static constexpr size_t kMaxBytes = 1 << 20;

  enum class Source { None, Save, Backup };
  struct LoadResult {
    std::optional<SaveData> data;  ///< none: start a fresh game
    Source source = Source::None;
    /// For the player, when a file could not be read (empty otherwise).
    std::string playerMessage;
    /// Repairs made to the record and files moved aside, for the log.
    std::vector<std::string> notes;
  };
  struct WriteResult {
    bool ok = true;
    std::string error;  ///< what failed, for the log and the screen
    explicit operator bool() const { return ok; }
  };

  explicit SaveFile(Storage& storage) : storage_(storage) {}

  LoadResult Load();
  WriteResult Save(const SaveData& data, Storage::Flush flush = Storage::Flush::Yes);
  /// Writes a stream already serialized (SaveData::ToBytes) as Save does, without
  /// logging: safe from the save writer's thread, whose owner reports the result.
  WriteResult WriteBytes(std::span<const uint8_t> bytes, Storage::Flush flush = Storage::Flush::Yes);
  /// Deletes the save and its backup (the debug reset); moved-aside files stay.
  WriteResult Delete();

  /// Reads and checks one save stream from a file anywhere (the save tools).
  static nrbf::Result<SaveData::Loaded> ReadFile(const std::string& path);
  /// Writes a save to a file anywhere as durably as the game saves (the save tools):
  /// through a fresh temporary file beside it, keeping the file it replaces as
  /// "<path>.bak"; on any failure the file there is left as it was.
  static WriteResult WriteFile(const std::string& path, const SaveData& data);

 private:
  /// Reads `name`; on a damaged file moves it aside and notes why.
  std::optional<SaveData> TryLoad(std::string_view name, LoadResult& result, bool& damaged);

  Storage& storage_;
};

}  // namespace sf
