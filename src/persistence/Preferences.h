#pragma once
#include <string>

#include "platform/base/Storage.h"
#include "services/Texts.h"

namespace sf {

/// The player's display choices that are not part of the game's state: kept in
/// "preferences.json" beside the save (never in the save record, whose members are
/// fixed), written as durably as the save. A missing, damaged or foreign file reads as
/// the defaults; a damaged one is moved aside first so nothing is lost silently.
struct Preferences {
  static constexpr std::string_view kFileName = "preferences.json";
  static constexpr size_t kMaxBytes = 64 << 10;

  Notation notation = Notation::Standard;

  /// The preferences in `storage`; `note` says what was wrong with the file, if anything.
  static Preferences Load(Storage& storage, std::string* note = nullptr);
  Storage::Status Save(Storage& storage) const;
};

}  // namespace sf
