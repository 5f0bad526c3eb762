#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace sf {

/// The read-only tuning record: 53 values set by the designers in data/settings.json.
/// Loaded once before any component exists; no code writes it.
struct GameSettings {
  float laserRange = 0;
  float laserDPS = 0;
  float gasRange = 0;
  float gasDPS = 0;
  float gunRange = 0;
  float gunDamage = 0;
  float gunReload = 0;
  float flamethrowerRange = 0;
  float flamethrowerDPS = 0;
  float hiveSpawnTime = 0;
  float hiveLifeTime = 0;
  float hiveDPS = 0;
  float cannonRange = 0;
  float cannonDamage = 0;
  float cannonReload = 0;
  float lightningRange = 0;
  float lightningDamage = 0;
  float lightningReload = 0;
  float spikesRange = 0;
  float spikesLifeTime = 0;
  float spikesDamage = 0;
  float spikesReload = 0;
  int32_t spikesCount = 0;
  float poisonTime = 0;
  float poisonDPS = 0;
  float darkMagicSpawnTime = 0;
  float darkMagicLifeTime = 0;
  float darkMagicDPS = 0;
  float sawRange = 0;
  float sawDPS = 0;
  float sniperDamage = 0;
  float sniperReload = 0;
  float shockerRange = 0;
  float shockerDamage = 0;
  float shockerReload = 0;
  float shotgunRange = 0;
  float shotgunDamage = 0;
  float shotgunReload = 0;
  int32_t shotgunBulletCount = 0;
  float grenadesRange = 0;
  float grenadesDamage = 0;
  float grenadesReload = 0;
  float grenadesDamageRange = 0;
  float pumpDamage = 0;
  float minigunRange = 0;
  float minigunDamage = 0;
  float minigunReload = 0;
  float virusTime = 0;
  float virusDamage = 0;
  float ballSpawnTime = 0;
  float ballCost = 0;
  float ballMinHP = 0;
  float startMoney = 0;
};

/// Reads the tuning record. Every field is required, type-checked and finite; an
/// unknown, missing or mistyped field throws LoadError naming the file and the field.
GameSettings LoadGameSettings(const std::filesystem::path& file);

/// The fields in declared order (for loaders, tools and tests).
inline constexpr const char* kGameSettingsFieldNames[53] = {
    "laserRange", "laserDPS", "gasRange", "gasDPS", "gunRange", "gunDamage", "gunReload", "flamethrowerRange", "flamethrowerDPS", "hiveSpawnTime", "hiveLifeTime", "hiveDPS", "cannonRange", "cannonDamage", "cannonReload", "lightningRange", "lightningDamage", "lightningReload", "spikesRange", "spikesLifeTime", "spikesDamage", "spikesReload", "spikesCount", "poisonTime", "poisonDPS", "darkMagicSpawnTime", "darkMagicLifeTime", "darkMagicDPS", "sawRange", "sawDPS", "sniperDamage", "sniperReload", "shockerRange", "shockerDamage", "shockerReload", "shotgunRange", "shotgunDamage", "shotgunReload", "shotgunBulletCount", "grenadesRange", "grenadesDamage", "grenadesReload", "grenadesDamageRange", "pumpDamage", "minigunRange", "minigunDamage", "minigunReload", "virusTime", "virusDamage", "ballSpawnTime", "ballCost", "ballMinHP", "startMoney"};

}  // namespace sf
