#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/Catalogue.h"
#include "platform/nrbf/NrbfTypes.h"

namespace sf {

namespace nrbf {
class Document;
}

/// The whole persistent state of the game: upgrade levels and totals, not derived
/// values. Member names, types and order are those of the save file; the arrays have
/// the lengths the components create: one entry per level, per weapon kind or per
/// weapon spot, the catalogue's counts (18, 18 and 66 in the shipped game).
struct SaveData {
  static constexpr int kLevels = kLevelCount;
  static constexpr int kWeaponSpots = kWeaponSpotCount;
  static constexpr int kWeaponKinds = kWeaponCount;

  double money = 0;
  double prestigePointsCurrent = 0;
  double prestigePointsTotal = 0;
  double prestigePointsGain = 0;
  double prestigeValueBoost = 0;
  double totalEarnings = 0;
  int32_t prestigeUpgrade1Level = 0;
  int32_t prestigeUpgrade2Level = 0;
  int32_t prestigeUpgrade3Level = 0;
  int32_t prestigeUpgrade4Level = 0;
  int32_t prestigeUpgrade5Level = 0;
  int32_t prestigeUpgrade6Level = 0;
  int32_t prestigeUpgrade7Level = 0;
  std::vector<int32_t> levelUpgrades1 = std::vector<int32_t>(kLevels, 0);
  std::vector<int32_t> levelUpgrades2 = std::vector<int32_t>(kLevels, 0);
  std::vector<int32_t> levelUpgrades3 = std::vector<int32_t>(kLevels, 0);
  std::vector<int32_t> weaponUpgrades1 = std::vector<int32_t>(kWeaponKinds, 0);
  std::vector<int32_t> weaponUpgrades2 = std::vector<int32_t>(kWeaponKinds, 0);
  std::vector<int32_t> weaponUpgrades3 = std::vector<int32_t>(kWeaponKinds, 0);
  std::vector<int32_t> weaponLevel = std::vector<int32_t>(kLevels, -1);  ///< WeaponId per level, -1: none
  std::vector<bool> weaponAssignments = std::vector<bool>(kWeaponSpots, false);
  int32_t weaponBoughtCount = 0;
  double weaponCost = 0;
  std::string curDateTime;  ///< local date and time in the device's general form
  double curIncome = 0;
  std::vector<int32_t> levelDroppedCounts = std::vector<int32_t>(kLevels, 0);
  std::vector<double> levelIncomeCounts = std::vector<double>(kLevels, 0.0);
  std::vector<double> weaponDamages = std::vector<double>(kWeaponKinds, 0.0);
  bool musicStatus = false;
  bool effectsStatus = false;
  double adTime = 0;

  bool operator==(const SaveData&) const = default;

  /// One entry per member, in file order: its name, where it lives, and for arrays the
  /// length the components need and the value that pads a short array.
  struct Member {
    using Field = std::variant<double SaveData::*, int32_t SaveData::*, bool SaveData::*, std::string SaveData::*,
                               std::vector<int32_t> SaveData::*, std::vector<bool> SaveData::*,
                               std::vector<double> SaveData::*>;
    std::string_view name;
    Field field;
    int length = 0;     ///< arrays only
    int32_t fill = 0;   ///< arrays only: the neutral entry
  };
  static std::span<const Member> Members();

  /// The library written in the file: our own assembly.
  static constexpr std::string_view kLibraryName = "Shrinkfall, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
  static constexpr std::string_view kClassName = "SaveData";

  /// The save stream of this record, written with whatever lengths its arrays have.
  /// Fails only if curDateTime is not valid UTF-8.
  nrbf::Result<std::vector<uint8_t>> ToBytes(std::string_view libraryName = kLibraryName) const;

  /// A record read back, with the repairs made to it (empty when it was used as stored).
  struct Loaded;
  /// Reads a save stream. See FromDocument for what is accepted and repaired.
  static nrbf::Result<Loaded> FromBytes(std::span<const uint8_t> bytes);
  /// The record in a parsed stream whose root is a class named "SaveData" (or
  /// "<namespace>.SaveData"), whatever its library. Members are matched by name; extra
  /// members are ignored. A member declared with another type than ours, or referring
  /// to an object of another kind, is an error: values are never reinterpreted.
  ///
  /// Repair rule (each repair is listed in Loaded::repairs):
  /// - an array of another length than the components create (18, or 66 spots) keeps
  ///   its first entries up to that length and is padded with the neutral entry (0,
  ///   false, or -1 "no weapon kind" for weaponLevel); a missing or null array becomes
  ///   all neutral entries. The game never indexes past what it created.
  /// - a weaponLevel entry outside -1..17 becomes -1: that level has no weapon kind.
  /// - a missing member keeps its default (0, false, empty text), as BinaryFormatter
  ///   does; a null curDateTime becomes the empty text (which no date parser reads).
  static nrbf::Result<Loaded> FromDocument(const nrbf::Document& document);
};

struct SaveData::Loaded {
  SaveData data;
  std::vector<std::string> repairs;
};

}  // namespace sf
