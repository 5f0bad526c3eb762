#include "persistence/SaveFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/base/Log.h"

namespace sf {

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
  if (auto d = TryLoad(kFileName, result, saveDamaged)) {
    result.data = std::move(d);
    result.source = Source::Save;
  } else if (auto b = TryLoad(kBackupName, result, backupDamaged)) {
    result.data = std::move(b);
    result.source = Source::Backup;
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
  for (auto name : {kFileName, kBackupName})
    if (auto s = storage_.Remove(name); !s) return {false, s.error};
  return {};
}

nrbf::Result<SaveData::Loaded> SaveFile::ReadFile(const std::string& path) {
  using R = nrbf::Result<SaveData::Loaded>;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return R::Fail({"cannot open " + path + ": " + std::strerror(errno), 0});
  std::vector<uint8_t> bytes;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    bytes.insert(bytes.end(), buf, buf + n);
    if (bytes.size() > kMaxBytes) {
      std::fclose(f);
      return R::Fail({path + " is larger than " + std::to_string(kMaxBytes) + " bytes: not a save", 0});
    }
  }
  bool failed = std::ferror(f);
  std::fclose(f);
  if (failed) return R::Fail({"cannot read " + path, 0});
  return SaveData::FromBytes(bytes);
}

}  // namespace sf
