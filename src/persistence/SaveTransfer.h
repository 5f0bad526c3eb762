#pragma once
#include <string>
#include <string_view>

#include "persistence/SaveText.h"
#include "platform/base/Storage.h"

namespace sf {

/// Moving a game between save folders as text (see SaveText): the settings' "Copy save"
/// and "Paste save" and `shrinkfall save export|import`.
///
/// Export reads "data.save" as it stands (the last periodic save) and also writes the
/// text beside it as "save-export.txt". Import never trusts the text: it is decoded and
/// read by the save reader first, and only a save that reads is written. The game it
/// replaces is kept as "data.save.before-import" (the last one replaced), and the new
/// save is written as durably as the game's own saves.
class SaveTransfer {
 public:
  static constexpr std::string_view kExportName = "save-export.txt";
  static constexpr std::string_view kBeforeImportName = "data.save.before-import";

  explicit SaveTransfer(Storage& storage) : storage_(storage) {}

  struct Exported {
    std::string text;   ///< empty on failure
    std::string error;  ///< why there is nothing to export, or why the file beside it failed
    bool fileWritten = false;
  };
  /// The current save as text. With `writeFile`, also writes it to "save-export.txt".
  Exported Export(bool writeFile = true);

  /// The text of "save-export.txt", or empty with `error` set.
  std::string ReadExportFile(std::string& error) const;

  /// Replaces the save with one that Decode accepted. False, with `error` set and the
  /// folder as it was, when the save cannot be written. `kept` (when given) tells
  /// whether there was a save to keep as "data.save.before-import".
  bool Import(const SaveText::Decoded& decoded, std::string& error, bool* kept = nullptr);

 private:
  Storage& storage_;
};

}  // namespace sf
