/*
 * Adds to UpgradeShop the tables for weapon kinds, a running damage total per kind, and labels for
 * damage and estimated DPS. Bought and RestoredEntry carry a track's change over to the weapons
 * already placed and rewrite the kind's DPS label; WasReset clears the totals and refreshes both
 * labels. Damage arrives through IncreaseDamage, which also feeds the statistics, and its label is
 * rewritten only when the rounded total changes. The DPS figure is worked out from the current
 * track levels each time and not stored.
 */
#include "progression/WeaponUpgrades.h"

#include "core/PlayStatistics.h"
#include <cmath>

#include "core/GameSettings.h"
#include "core/MoneySystem.h"
#include "services/Texts.h"
#include "platform/Engine.h"
#include "platform/base/NumberFormat.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/render/TextLabel.h"
#include "services/SoundSystem.h"
#include "weapons/WeaponKind.h"

namespace sf {

namespace {

// The maximum, first price and price factor of every track come from the catalogue's
// table of kinds, by WeaponId.
template <class T, class Get>
std::array<std::array<T, kWeaponCount>, 3> Column(Get get) {
  // Turns a table with one row per kind into arrays indexed by track first: out[1][4] comes from
  // track 1 of kind 4.
  std::array<std::array<T, kWeaponCount>, 3> out{};
  for (size_t t = 0; t < 3; ++t)
    for (size_t w = 0; w < size_t(kWeaponCount); ++w) out[t][w] = get(kKindTable[w].tracks[t]);
  return out;
}

bool IsWeaponId(int32_t id) { return id >= 0 && id < kWeaponCount; }

}  // namespace

const std::array<WeaponUpgrades::Levels, 3> WeaponUpgrades::kMaxLevels =
    Column<int32_t>([](const TrackRow& r) { return r.maxLevel; });
const std::array<WeaponUpgrades::Prices, 3> WeaponUpgrades::kBasePrices =
    Column<double>([](const TrackRow& r) { return r.basePrice; });
const std::array<WeaponUpgrades::Factors, 3> WeaponUpgrades::kPriceFactors =
    Column<float>([](const TrackRow& r) { return r.priceFactor; });

namespace {
// The tables are built on the first call and the same object is handed out after that.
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

void WeaponUpgrades::Created() {
  settings = GetEngine().Find<const GameSettings>();
  statistics_ = GetEngine().Find<PlayStatistics>();
}

void WeaponUpgrades::Start() {
  UpgradeShop::Start();
  for (int32_t id = 0; id < kWeaponCount; ++id) {
    WriteDamageLabel(id);
    WriteDpsLabel(id);
  }
}

void WeaponUpgrades::BindMore(const Scene& scene) {
  // Tries again when Created found no settings or has not run yet; without them no DPS label is
  // written.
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
  // Passes the track's level itself, since a restored entry can be several levels up, where Bought
  // names only the track and the kind.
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
  // A kind without an estimate, an unknown kind or missing settings all give 0, and this is
  // settled before the id is used as an index.
  if (!kind || !kind->estimatedDps || !settings) return 0;
  size_t w = size_t(weapon);
  return kind->estimatedDps(*settings, upgrade1Levels[w], upgrade2Levels[w], upgrade3Levels[w]);
}

void WeaponUpgrades::WriteDpsLabel(int32_t weapon) {
  TextLabel* label = dpsLabels_[size_t(weapon)].Get();
  // Unlike WriteDamageLabel, this does not call Bind, so nothing is written while the label
  // reference is empty.
  if (!label || !settings) return;
  label->SetText(std::string(kDpsLabelPrefix) + FixedText(EstimatedDps(weapon), 2));
}

std::string WeaponUpgrades::DamageText(double total) {
  return std::string(kDamageLabelPrefix) + NumberFormat::Current().Fixed(total, 0);
}

void WeaponUpgrades::IncreaseDamage(int32_t id, double amount) {
  if (!IsWeaponId(id)) return;
  weaponDamages[size_t(id)] += amount;
  // The statistics receive the single amount, not the total.
  if (statistics_) statistics_->DamageDealt(id, amount);
  WriteDamageLabel(id);
}

void WeaponUpgrades::SetDamage(const std::array<double, kWeaponCount>& savedDamage) {
  // Saved totals are copied in directly rather than through IncreaseDamage, so the statistics do
  // not count them as new damage.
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
  // The total keeps its fraction and only the display is rounded: three hits of 0.4 from a label
  // showing 0 give 0, 1 and 1, so only the second rewrites the text. labelWritten_ tells a label
  // not yet written from one that already shows the same number, so the first write goes through.
  if (labelWritten_[i] && shown == shownDamage_[i]) return;
  label->SetText(DamageText(weaponDamages[i]));
  shownDamage_[i] = shown;
  labelWritten_[i] = true;
}

}  // namespace sf
