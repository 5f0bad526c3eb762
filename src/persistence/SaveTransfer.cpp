/*
 * Converts the stored save into text and replaces it with decoded text, both through one Storage.
 * Each direction first asks whether the save file is usable, and reports a failure as error text.
 * An import copies the current save to a second file before it overwrites the first, so a failed
 * copy ends the import with the save untouched.
 */
#include "persistence/SaveTransfer.h"

#include "persistence/SaveFile.h"

namespace sf {

SaveTransfer::Exported SaveTransfer::Export(bool writeFile) {
  Exported out;
  if (std::string why = storage_.Unusable(SaveFile::kFileName); !why.empty()) {
    out.error = why;
    return out;
  }
  if (!storage_.Exists(SaveFile::kFileName)) {
    out.error = "there is no save in " + storage_.Folder().string() + " yet";
    return out;
  }
  auto read = storage_.Read(SaveFile::kFileName, SaveFile::kMaxBytes);
  if (!read.status) {
    out.error = read.status.error;
    return out;
  }
  // Only a save the game can read is worth carrying elsewhere.
  if (auto loaded = SaveData::FromBytes(read.bytes); !loaded) {
    out.error = "the save cannot be read: " + loaded.error.Message();
    return out;
  }
  out.text = SaveText::Encode(read.bytes);
  // The text is already set here, so a failed write leaves both text and error filled: an error
  // alone does not mean there is nothing to copy.
  if (writeFile) {
    std::string_view t = out.text;
    auto status = storage_.WriteDurable(kExportName, {reinterpret_cast<const uint8_t*>(t.data()), t.size()});
    out.fileWritten = bool(status);
    if (!status) out.error = status.error;
  }
  return out;
}

std::string SaveTransfer::ReadExportFile(std::string& error) const {
  if (!storage_.Exists(kExportName)) {
    error = "there is no " + std::string(kExportName) + " in " + storage_.Folder().string();
    return {};
  }
  auto read = storage_.Read(kExportName, SaveText::kMaxTextBytes);
  if (!read.status) {
    error = read.status.error;
    return {};
  }
  return std::string(read.bytes.begin(), read.bytes.end());
}

bool SaveTransfer::Import(const SaveText::Decoded& decoded, std::string& error, bool* kept) {
  if (kept) *kept = false;
  if (!decoded) {
    error = decoded.error;
    return false;
  }
  if (std::string why = storage_.Unusable(SaveFile::kFileName); !why.empty()) {
    error = why;
    return false;
  }
  if (storage_.Exists(SaveFile::kFileName)) {
    // The bytes are copied without being decoded, so a save the game cannot parse is still kept.
    auto current = storage_.Read(SaveFile::kFileName, SaveFile::kMaxBytes);
    if (!current.status) {
      error = "the current save could not be kept: " + current.status.error;
      return false;
    }
    if (auto status = storage_.WriteDurable(kBeforeImportName, current.bytes); !status) {
      error = "the current save could not be kept: " + status.error;
      return false;
    }
    // Set before the new save is written, so it stays true when that write fails.
    if (kept) *kept = true;
  }
  auto written = SaveFile(storage_).WriteBytes(decoded.bytes);
  if (!written) {
    error = written.error;
    return false;
  }
  return true;
}

}  // namespace sf
