#pragma once
#include <array>
#include <string_view>

namespace sf {

/// LevelId and WeaponId are plain 32-bit integers 0..17; every per-level and per-weapon
/// array has 18 entries indexed by them.
constexpr int kLevelCount = 18;
constexpr int kWeaponCount = 18;

/// Level scene object names, by LevelId. Matched exactly and case-sensitively.
constexpr std::array<std::string_view, kLevelCount> kLevelNames = {
    "LevelPochinko", "LevelFunnel",  "LevelGaps",    "LevelSqueeze", "LevelMills",
    "LevelVerticals", "LevelMovement", "LevelTraps", "LevelMixer",   "LevelElevator",
    "LevelBoulders", "LevelShrink",  "LevelPlatforms", "LevelDiamonds", "LevelSpinners",
    "LevelChoise",   "LevelZigzag",  "LevelFinal"};

/// Weapon display names, by WeaponId (the selection screen shows these).
constexpr std::array<std::string_view, kWeaponCount> kWeaponNames = {
    "Laser", "Gas", "Gun", "Flamethrower", "Hive", "Cannon", "Lightning", "Spikes", "Poison",
    "Dark Magic", "Saw", "Sniper", "Shocker", "Shotgun", "Grenades", "Pump", "Minigun", "Virus"};

/// Weapon tags, by WeaponId; Poison and Virus use none (empty).
constexpr std::array<std::string_view, kWeaponCount> kWeaponTags = {
    "WeaponLaser", "WeaponGas", "WeaponGun", "WeaponFlamethrower", "WeaponHive",
    "WeaponCannon", "WeaponLightning", "WeaponSpikes", "", "WeaponDarkMagic", "WeaponSaw",
    "WeaponSniper", "WeaponShocker", "WeaponShotgun", "WeaponGrenades", "WeaponPump",
    "WeaponMinigun", ""};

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
