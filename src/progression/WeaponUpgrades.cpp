#include "progression/WeaponUpgrades.h"

#include <cmath>

#include "core/GameSettings.h"
#include "core/Texts.h"
#include "platform/Engine.h"
#include "platform/base/NumberFormat.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/render/TextLabel.h"
#include "weapons/WeaponKind.h"

namespace sf {

namespace {

struct TrackRow {
  int32_t maxLevel;
  double basePrice;
  float factor;
};

// Per kind, by WeaponId: tracks 1, 2 and 3 as maximum / first price / price factor.
constexpr std::array<std::array<TrackRow, 3>, kWeaponCount> kTable = {{
    {{{10, 5, 14}, {10, 10, 13}, {3, 1000, 1100}}},    // Laser
    {{{16, 10, 5}, {5, 20, 140}, {5, 100, 100}}},      // Gas
    {{{8, 8, 25}, {10, 10, 13}, {12, 4, 9}}},          // Gun
    {{{10, 8, 13}, {10, 10, 13}, {5, 15, 150}}},       // Flamethrower
    {{{8, 10, 24}, {7, 20, 35}, {6, 30, 58}}},         // Hive
    {{{6, 30, 58}, {10, 10, 13}, {17, 2, 5}}},         // Cannon
    {{{10, 8, 13}, {10, 8, 13}, {10, 8, 13}}},         // Lightning
    {{{5, 5, 185}, {4, 50, 380}, {5, 20, 140}}},       // Spikes
    {{{8, 10, 24}, {12, 4, 9}, {5, 10, 160}}},         // Poison
    {{{8, 5, 26}, {6, 20, 62}, {5, 30, 130}}},         // Dark Magic
    {{{16, 10, 5}, {5, 20, 140}, {5, 100, 100}}},      // Saw
    {{{11, 10, 10}, {11, 10, 10}, {6, 30, 58}}},       // Sniper
    {{{8, 8, 25}, {4, 100, 320}, {6, 40, 55}}},        // Shocker
    {{{16, 7, 5}, {7, 15, 36}, {4, 70, 350}}},         // Shotgun
    {{{14, 15, 6}, {5, 100, 100}, {5, 100, 100}}},     // Grenades
    {{{10, 10, 13}, {10, 10, 13}, {10, 10, 13}}},      // Pump
    {{{6, 10, 70}, {5, 40, 125}, {5, 40, 125}}},       // Minigun
    {{{5, 5, 185}, {4, 50, 380}, {5, 20, 140}}},       // Virus
}};

template <class T, class Get>
std::array<std::array<T, kWeaponCount>, 3> Column(Get get) {
  std::array<std::array<T, kWeaponCount>, 3> out{};
  for (size_t t = 0; t < 3; ++t)
    for (size_t w = 0; w < size_t(kWeaponCount); ++w) out[t][w] = get(kTable[w][t]);
  return out;
}

bool IsWeaponId(int32_t id) { return id >= 0 && id < kWeaponCount; }

}  // namespace

const std::array<WeaponUpgrades::Levels, 3> WeaponUpgrades::kMaxLevels =
    Column<int32_t>([](const TrackRow& r) { return r.maxLevel; });
const std::array<WeaponUpgrades::Prices, 3> WeaponUpgrades::kBasePrices =
    Column<double>([](const TrackRow& r) { return r.basePrice; });
const std::array<WeaponUpgrades::Factors, 3> WeaponUpgrades::kPriceFactors =
    Column<float>([](const TrackRow& r) { return r.factor; });

namespace {
const UpgradeShop::Tables& ShopTables() {
  static const UpgradeShop::Tables tables = {WeaponUpgrades::kMaxLevels, WeaponUpgrades::kBasePrices,
                                             WeaponUpgrades::kPriceFactors, "weapon kind"};
  return tables;
}
}  // namespace

WeaponUpgrades::WeaponUpgrades() : ComponentBase(ShopTables()) {}

void WeaponUpgrades::LoadMore(FieldReader& f) {
  ReadControls(f, "weaponDamageTexts", weaponDamageTexts);
  ReadControls(f, "weaponDPSTexts", weaponDPSTexts);
}

void WeaponUpgrades::Created() { settings = GetEngine().Find<const GameSettings>(); }

void WeaponUpgrades::Start() {
  UpgradeShop::Start();
  for (int32_t id = 0; id < kWeaponCount; ++id) {
    WriteDamageLabel(id);
    WriteDpsLabel(id);
  }
}

void WeaponUpgrades::BindMore(const Scene& scene) {
  if (!settings) settings = GetEngine().Find<const GameSettings>();
  for (size_t w = 0; w < size_t(kWeaponCount); ++w) {
    damageLabels_[w] = ComponentRef<TextLabel>::On(scene.Get(ControlAt(weaponDamageTexts, w)));
    dpsLabels_[w] = ComponentRef<TextLabel>::On(scene.Get(ControlAt(weaponDPSTexts, w)));
  }
}

void WeaponUpgrades::Bought(int track, int32_t weapon) {
  UpgradePlacedWeapons(GetScene(), weapon, track);
  WriteDpsLabel(weapon);
}

void WeaponUpgrades::RestoredEntry(int track, int32_t weapon) {
  SetPlacedWeapons(GetScene(), weapon, track, TrackLevel(track, weapon));
  WriteDpsLabel(weapon);
}

void WeaponUpgrades::WasReset() {
  weaponDamages.fill(0);
  for (int32_t id = 0; id < kWeaponCount; ++id) {
    WriteDamageLabel(id);
    WriteDpsLabel(id);
  }
}

float WeaponUpgrades::EstimatedDps(int32_t weapon) const {
  const WeaponKind* kind = FindWeaponKind(weapon);
  if (!kind || !kind->estimatedDps || !settings) return 0;
  size_t w = size_t(weapon);
  return kind->estimatedDps(*settings, upgrade1Levels[w], upgrade2Levels[w], upgrade3Levels[w]);
}

void WeaponUpgrades::WriteDpsLabel(int32_t weapon) {
  TextLabel* label = dpsLabels_[size_t(weapon)].Get();
  if (!label || !settings) return;
  label->SetText(std::string(kDpsLabelPrefix) + FixedText(double(EstimatedDps(weapon)), 2));
}

std::string WeaponUpgrades::DamageText(double total) {
  return std::string(kDamageLabelPrefix) + NumberFormat::Current().Fixed(total, 0);
}

void WeaponUpgrades::IncreaseDamage(int32_t id, double amount) {
  if (!IsWeaponId(id)) return;
  weaponDamages[size_t(id)] += amount;
  WriteDamageLabel(id);
}

void WeaponUpgrades::SetDamage(const std::array<double, kWeaponCount>& savedDamage) {
  weaponDamages = savedDamage;
  for (int32_t id = 0; id < kWeaponCount; ++id) WriteDamageLabel(id);
}

// The label shows the total rounded to nearest, ties to even, as the text does.
void WeaponUpgrades::WriteDamageLabel(int32_t id) {
  Bind();
  size_t i = size_t(id);
  TextLabel* label = damageLabels_[i].Get();
  if (!label) return;
  double shown = std::nearbyint(weaponDamages[i]);
  if (labelWritten_[i] && shown == shownDamage_[i]) return;
  label->SetText(DamageText(weaponDamages[i]));
  shownDamage_[i] = shown;
  labelWritten_[i] = true;
}

}  // namespace sf
