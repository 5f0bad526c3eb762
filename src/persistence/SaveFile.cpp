/*
 * Moves the game's record between memory and the two save files, leaving the disk work to Storage.
 * Load first rules out a save path that cannot be used, then tries the save, then the backup;
 * TryLoad gathers the notes and damage flags that decide the player's message. Save serializes the
 * record and passes it to WriteBytes, which also takes streams serialized elsewhere. ReadFile and
 * WriteFile work on a given path instead and log nothing themselves.
 */
#include "persistence/SaveFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/base/Log.h"

namespace sf {

// A missing file returns nothing and leaves `damaged` alone, so Load can tell a first start from a
// lost save. Failed reads and failed parses share one path and set the flag even when the move
// aside fails. A repaired record counts as good and only adds notes.
std::optional<SaveData> SaveFile::TryLoad(std::string_view name, LoadResult& result, bool& damaged) {
  if (!storage_.Exists(name)) return std::nullopt;
  auto read = storage_.Read(name, kMaxBytes);
  std::string why;
  if (read.status) {
    auto loaded = SaveData::FromBytes(read.bytes);
    if (loaded) {
      for (auto& r : loaded.value->repairs) result.notes.push_back(std::string(name) + ": " + r);
      return std::move(loaded.value->data);
    }
    why = loaded.error.Message();
  } else {
    why = read.status.error;
  }
  damaged = true;
  std::string aside;
  auto moved = storage_.MoveAside(name, "unreadable", aside);
  result.notes.push_back(std::string(name) + " cannot be read (" + why + ")" +
                         (moved ? "; kept as " + aside : "; could not move it aside: " + moved.error));
  return std::nullopt;
}

SaveFile::LoadResult SaveFile::Load() {
  LoadResult result;
  bool saveDamaged = false, backupDamaged = false;
  // A link, a folder, a pipe or a device where the save belongs: nothing there is
  // replaced or moved, every save fails, and the player is told so at once.
  if (std::string why = storage_.Unusable(kFileName); !why.empty()) {
    result.notes.push_back(why);
    result.playerMessage = "Your save file cannot be used: " + why +
                           ". Nothing was overwritten, and progress will not be saved until it is moved away.";
    // Read without TryLoad, which would move aside a file it cannot parse; nothing at this path
    // may be moved.
    if (storage_.KindOf(kFileName) == Storage::Kind::Link) {
      // A link to a save: play on from it, but never write through it.
      auto read = storage_.Read(kFileName, kMaxBytes);
      if (read.status)
        if (auto loaded = SaveData::FromBytes(read.bytes)) {
          result.data = std::move(loaded.value->data);
          result.source = Source::Save;
        }
    }
    // The backup passes the same check before TryLoad may move it. The message set above stays
    // even when the backup loads, because saving is still impossible.
    if (!result.data && storage_.Unusable(kBackupName).empty())
      if (auto b = TryLoad(kBackupName, result, backupDamaged)) {
        result.data = std::move(b);
        result.source = Source::Backup;
      }
    for (const auto& n : result.notes) Log::Warning("save: " + n);
    return result;
  }
  if (auto d = TryLoad(kFileName, result, saveDamaged)) {
    result.data = std::move(d);
    result.source = Source::Save;
  } else if (auto b = TryLoad(kBackupName, result, backupDamaged)) {
    result.data = std::move(b);
    result.source = Source::Backup;
    // When the save is merely absent, the backup is used without a message.
    if (saveDamaged)
      result.playerMessage = "Your save file was damaged. The game goes on from the save before it.";
  } else if (saveDamaged || backupDamaged) {
    result.playerMessage = "Your save file could not be read, so a new game has started. The old file was kept in " +
                           storage_.Folder().string() + ".";
  }
  for (const auto& n : result.notes) Log::Warning("save: " + n);
  return result;
}

SaveFile::WriteResult SaveFile::Save(const SaveData& data, Storage::Flush flush) {
  // Serializing comes before any disk access, so a record that cannot become bytes leaves both
  // files untouched.
  auto bytes = data.ToBytes();
  if (!bytes) {
    Log::Error("save: not written: " + bytes.error.what);
    return {false, bytes.error.what};
  }
  auto written = WriteBytes(*bytes.value, flush);
  if (!written) Log::Error("save: not written, the last good save stays: " + written.error);
  return written;
}

SaveFile::WriteResult SaveFile::WriteBytes(std::span<const uint8_t> bytes, Storage::Flush flush) {
  auto status = storage_.WriteDurable(kFileName, bytes, kBackupName, flush);
  if (!status) return {false, status.error};
  return {};
}

SaveFile::WriteResult SaveFile::Delete() {
  // The save goes first and the loop stops at the first failure, so an error for the backup means
  // the save is already gone.
  for (auto name : {kFileName, kBackupName})
    if (auto s = storage_.Remove(name); !s) return {false, s.error};
  return {};
}

nrbf::Result<SaveData::Loaded> SaveFile::ReadFile(const std::string& path) {
  using R = nrbf::Result<SaveData::Loaded>;
  // Never blocks on a pipe, and says why a folder or a device is no save.
  auto read = Storage::ReadPath(path, kMaxBytes);
  if (!read.status) return R::Fail({read.status.error, 0});
  return SaveData::FromBytes(read.bytes);
}

SaveFile::WriteResult SaveFile::WriteFile(const std::string& path, const SaveData& data) {
  auto bytes = data.ToBytes();
  if (!bytes) return {false, bytes.error.what};
  std::filesystem::path target(path);
  // A path like "saves/" has no file name and is refused. "out/a.save" gives folder "out", name
  // "a.save" and backup "a.save.bak"; a bare "a.save" uses the folder ".".
  if (target.filename().empty()) return {false, path + " names a folder, not a file"};
  Storage folder(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."));
  std::string name = target.filename().string();
  auto status = folder.WriteDurable(name, *bytes.value, name + ".bak");
  if (!status) return {false, status.error};
  return {};
}

}  // namespace sf
