#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "persistence/SaveData.h"

namespace sf {

/// The save record as one JSON object keyed by member name, in file order (the form of
/// the save tools). Doubles are written in their shortest form that reads back to the
/// same bits; the values JSON has no number for are the strings "Infinity",
/// "-Infinity", "NaN" (the quiet NaN 0x7ff8000000000000) and "NaN:0x<16 hex digits>"
/// for any other NaN, so every double survives a dump and a pack bit for bit.
class SaveDataJson {
 public:
  struct ParseResult {
    std::optional<SaveData> data;
    std::string error;
  };
  static std::string Dump(const SaveData& data);
  /// Every member must be present with its type and nothing else; arrays may have any
  /// length (the game repairs them on load).
  static ParseResult Parse(std::string_view json);
};

}  // namespace sf
