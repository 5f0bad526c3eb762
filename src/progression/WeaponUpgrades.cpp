#include "progression/WeaponUpgrades.h"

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

ObjectHandle At(const std::vector<ObjectHandle>& list, size_t i) { return i < list.size() ? list[i] : ObjectHandle{}; }

void ReadControls(FieldReader& f, std::string_view key, std::vector<ObjectHandle>& out) {
  if (!f.Has(key)) return;
  f.Refs(key, out);
  if (out.size() != size_t(kWeaponCount)) f.Fail(key, "expected one control per weapon kind (18)");
}

}  // namespace

const std::array<WeaponUpgrades::Levels, 3> WeaponUpgrades::kMaxLevels =
    Column<int32_t>([](const TrackRow& r) { return r.maxLevel; });
const std::array<WeaponUpgrades::Prices, 3> WeaponUpgrades::kBasePrices =
    Column<double>([](const TrackRow& r) { return r.basePrice; });
const std::array<WeaponUpgrades::Factors, 3> WeaponUpgrades::kPriceFactors =
    Column<float>([](const TrackRow& r) { return r.factor; });

void WeaponUpgrades::Load(FieldReader& f) {
  ReadControls(f, "upgrade1Buttons", upgrade1Buttons);
  ReadControls(f, "upgrade2Buttons", upgrade2Buttons);
  ReadControls(f, "upgrade3Buttons", upgrade3Buttons);
  ReadControls(f, "upgrade1Sliders", upgrade1Sliders);
  ReadControls(f, "upgrade2Sliders", upgrade2Sliders);
  ReadControls(f, "upgrade3Sliders", upgrade3Sliders);
  ReadControls(f, "upgrade1Costs", upgrade1Costs);
  ReadControls(f, "upgrade2Costs", upgrade2Costs);
  ReadControls(f, "upgrade3Costs", upgrade3Costs);
  ReadControls(f, "weaponDamageTexts", weaponDamageTexts);
  ReadControls(f, "weaponDPSTexts", weaponDPSTexts);
  f.OptionalRef("moneySystem", moneySystem);
  f.OptionalRef("soundSystem", soundSystem);
}

void WeaponUpgrades::Created() { settings = GetEngine().Find<const GameSettings>(); }

void WeaponUpgrades::Start() {
  Bind();
  for (int32_t id = 0; id < kWeaponCount; ++id) {
    WriteDamageLabel(id);
    WriteDpsLabel(id);
  }
}

void WeaponUpgrades::Bind() {
  if (bound_) return;
  bound_ = true;
  if (!settings) settings = GetEngine().Find<const GameSettings>();
  const Scene& scene = GetScene();
  money_ = ComponentRef<MoneySystem>::On(scene.Get(moneySystem));
  sound_ = ComponentRef<SoundSystem>::On(scene.Get(soundSystem));
  const std::vector<ObjectHandle>* buttons[3] = {&upgrade1Buttons, &upgrade2Buttons, &upgrade3Buttons};
  const std::vector<ObjectHandle>* sliders[3] = {&upgrade1Sliders, &upgrade2Sliders, &upgrade3Sliders};
  const std::vector<ObjectHandle>* costs[3] = {&upgrade1Costs, &upgrade2Costs, &upgrade3Costs};
  for (size_t t = 0; t < 3; ++t)
    for (size_t w = 0; w < size_t(kWeaponCount); ++w)
      views_[t][w].Bind(scene, At(*buttons[t], w), At(*sliders[t], w), At(*costs[t], w));
  for (size_t w = 0; w < size_t(kWeaponCount); ++w) {
    damageLabels_[w] = ComponentRef<TextLabel>::On(scene.Get(At(weaponDamageTexts, w)));
    dpsLabels_[w] = ComponentRef<TextLabel>::On(scene.Get(At(weaponDPSTexts, w)));
  }
}

WeaponUpgrades::TrackFields WeaponUpgrades::Track(int track) {
  switch (track) {
    case 0: return {upgrade1Levels, upgrade1MaxLevels, upgrade1Prices, upgrade1PriceIncrease};
    case 1: return {upgrade2Levels, upgrade2MaxLevels, upgrade2Prices, upgrade2PriceIncrease};
    default: return {upgrade3Levels, upgrade3MaxLevels, upgrade3Prices, upgrade3PriceIncrease};
  }
}

double WeaponUpgrades::Money() const {
  MoneySystem* m = money_.Get();
  return m ? m->GetMoneyAmount() : 0.0;
}

void WeaponUpgrades::Buy(int track, int32_t weapon) {
  if (!IsWeaponId(weapon)) return;
  Bind();
  size_t w = size_t(weapon);
  TrackFields t = Track(track);
  if (SoundSystem* s = sound_.Get()) s->PlayCoin();
  t.levels[w] += 1;
  if (MoneySystem* m = money_.Get()) m->SpendMoney(t.prices[w]);
  t.prices[w] *= double(t.factors[w]);
  for (int32_t k = 0; k < kWeaponCount; ++k) RefreshTrack(track, k);
  UpgradePlacedWeapons(GetScene(), weapon, track);
  WriteDpsLabel(weapon);
}

void WeaponUpgrades::Restore(int track, const Levels& levels) {
  Bind();
  TrackFields t = Track(track);
  t.levels = levels;
  for (int32_t k = 0; k < kWeaponCount; ++k) {
    size_t w = size_t(k);
    // The power in single precision, as the stored prices were made, then widened.
    t.prices[w] *= double(std::pow(t.factors[w], float(t.levels[w])));
    RefreshTrack(track, k);
    SetPlacedWeapons(GetScene(), k, track, t.levels[w]);
    WriteDpsLabel(k);
  }
}

void WeaponUpgrades::ResetUpgrades() {
  Bind();
  upgrade1Prices = kBasePrices[0];
  upgrade2Prices = kBasePrices[1];
  upgrade3Prices = kBasePrices[2];
  upgrade1Levels.fill(0);
  upgrade2Levels.fill(0);
  upgrade3Levels.fill(0);
  weaponDamages.fill(0);
  for (size_t t = 0; t < 3; ++t)
    for (size_t w = 0; w < size_t(kWeaponCount); ++w) views_[t][w].ShowReset(kBasePrices[t][w], t != 2);
  for (int32_t id = 0; id < kWeaponCount; ++id) {
    WriteDamageLabel(id);
    WriteDpsLabel(id);
  }
}

void WeaponUpgrades::RefreshUpgrades() {
  Bind();
  for (int32_t k = 0; k < kWeaponCount; ++k)
    for (int t = 0; t < 3; ++t) RefreshTrack(t, k);
}

void WeaponUpgrades::RefreshTrack(int track, int32_t weapon) {
  TrackFields t = Track(track);
  size_t w = size_t(weapon);
  views_[size_t(track)][w].Show(t.levels[w], t.maxLevels[w], t.prices[w], Money());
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

bool WeaponUpgrades::OnUiAction(const UiAction& action) {
  if (action.action == "BuyUpgrade1") BuyUpgrade1(action.value);
  else if (action.action == "BuyUpgrade2") BuyUpgrade2(action.value);
  else if (action.action == "BuyUpgrade3") BuyUpgrade3(action.value);
  else return false;
  return true;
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
