#pragma once
#include <array>
#include <string_view>

#include "core/CatalogueTable.h"

namespace sf {

/// LevelId and WeaponId are plain 32-bit integers 0..17; every per-level and per-weapon
/// array has kLevelCount or kWeaponCount entries indexed by them. The counts, the level
/// names and the table of kinds and tracks come from the generated CatalogueTable.h (its
/// source is scripts/courses/catalogue.json, which the course scripts read too).

namespace catalogue_detail {
template <class Pick>
constexpr std::array<std::string_view, kWeaponCount> KindColumn(Pick pick) {
  std::array<std::string_view, kWeaponCount> out{};
  for (size_t i = 0; i < out.size(); ++i) out[i] = pick(kKindTable[i]);
  return out;
}
}  // namespace catalogue_detail

/// Weapon display names, by WeaponId (the selection screen shows these).
constexpr std::array<std::string_view, kWeaponCount> kWeaponNames =
    catalogue_detail::KindColumn([](const KindRow& k) { return k.name; });

/// Weapon tags, by WeaponId; Poison and Virus use none (empty).
constexpr std::array<std::string_view, kWeaponCount> kWeaponTags =
    catalogue_detail::KindColumn([](const KindRow& k) { return k.tag; });

/// What one level of track `track` (0, 1 or 2) of kind `weapon` adds to the field the
/// track changes. Weapons build their TrackValue fields from it.
constexpr float TrackStep(int weapon, int track) { return kKindTable[size_t(weapon)].tracks[size_t(track)].step; }
/// The highest level of a kind's track.
constexpr int32_t TrackMaxLevel(int weapon, int track) {
  return kKindTable[size_t(weapon)].tracks[size_t(track)].maxLevel;
}

/// The LevelId of a level name, or -1 for a name that is none of the 18.
constexpr int LevelIdFromName(std::string_view name) {
  for (int i = 0; i < kLevelCount; ++i)
    if (kLevelNames[i] == name) return i;
  return -1;
}

/// The WeaponId whose tag this is, or -1 (also for the empty tag).
constexpr int WeaponIdFromTag(std::string_view tag) {
  if (tag.empty()) return -1;
  for (int i = 0; i < kWeaponCount; ++i)
    if (kWeaponTags[i] == tag) return i;
  return -1;
}

/// Layer, tag and object names the code looks up.
namespace names {
constexpr std::string_view kBallLayer = "Ball";
constexpr std::string_view kWeaponLayer = "Weapon";
constexpr std::string_view kWeaponSpotLayer = "WeaponSpot";
constexpr std::string_view kBallTag = "Ball";
constexpr std::string_view kGoldenBallTag = "GoldenBall";
constexpr std::string_view kRewardLowTag = "RewardLow";
constexpr std::string_view kRewardHighTag = "RewardHigh";
constexpr std::string_view kClockwiseTag = "Clockwise";
constexpr std::string_view kCounterClockwiseTag = "CounterClockwise";
constexpr std::string_view kUISystem = "UISystem";
constexpr std::string_view kMoneySystem = "MoneySystem";
constexpr std::string_view kCanvas = "Canvas";
constexpr std::string_view kHP = "HP";
constexpr std::string_view kMultiplier = "Multiplier";
constexpr std::string_view kCost = "Cost";
constexpr std::string_view kRadius = "Radius";
constexpr std::string_view kBallCheck = "BallCheck";
constexpr std::string_view kRadiusImage = "RadiusImage";
constexpr std::string_view kBlade = "Blade";
constexpr std::string_view kGasCloud = "GasCloud";
constexpr std::string_view kShock = "Shock";
constexpr std::string_view kFlame = "Flame";
constexpr std::string_view kWeaponUnused = "WeaponUnused";
constexpr std::string_view kWeaponImage = "WeaponImage";
constexpr std::string_view kWeaponText = "WeaponText";
constexpr std::string_view kBuyButtonText = "BuyButtonText";
}  // namespace names

}  // namespace sf
