/*
 * Spends prestige points on seven permanent upgrades and keeps the upgrade page in step with them.
 * A button's action arrives with a number from 1, is turned into an id from 0, and runs through
 * bookkeeping, effect and description in that order. Loading a save takes a parallel path that
 * sets a stored level outright instead of adding one. Both paths meet in ShowTrack, which redraws
 * the cost and the bar, works out whether the track is maxed and disables buttons. The points
 * themselves belong to PrestigeSystem on the same object, while the effects land in the ball,
 * money, weapon selection and offline components.
 */
#include "progression/PrestigeUpgrades.h"

#include <cmath>

#include "core/BallScoring.h"
#include "core/BallSystem.h"
#include "core/MoneySystem.h"
#include "core/SceneRefs.h"
#include "services/Texts.h"
#include "services/TapRefusal.h"
#include "platform/scene/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressBar.h"
#include "services/SoundSystem.h"
#include "progression/OfflineTimeCap.h"
#include "progression/PrestigeSystem.h"
#include "progression/WeaponSelection.h"

namespace sf {

namespace {

// Guards the entry points that take an id from outside, since the private steps index the fixed
// arrays without a check of their own.
bool IsUpgrade(int32_t id) { return id >= 0 && id < PrestigeUpgrades::kUpgradeCount; }

// A list that is absent leaves `out` as it was, and one shorter than `most` is accepted. That is
// why later code compares an index with the list's size before using it; only a list that is too
// long is reported.
void ReadList(FieldReader& f, std::string_view key, std::vector<ObjectHandle>& out, size_t most) {
  if (!f.Has(key)) return;
  f.Refs(key, out);
  if (out.size() > most) f.Fail(key, "expected at most " + std::to_string(most) + " entries");
}

/// The level button's child that covers it while it is locked.
constexpr std::string_view kLockChild = "Lock";

}  // namespace

void PrestigeUpgrades::Load(FieldReader& f) {
  ReadList(f, "upgradeButtons", upgradeButtons, kUpgradeCount);
  f.OptionalRef("ballSystem", ballSystem);
  f.OptionalRef("moneySystem", moneySystem);
  f.OptionalRef("soundSystem", soundSystem);
  ReadList(f, "levelButtons", levelButtons, kLevelCount);
  ReadList(f, "levelRenders", levelRenders, kLevelCount);
  ReadList(f, "progressSliders", progressSliders, kUpgradeCount);
  ReadList(f, "upgradeCostTexts", upgradeCostTexts, kUpgradeCount);
  ReadList(f, "upgradeDescriptions", upgradeDescriptions, kUpgradeCount);
  f.OptionalRef("prestigeUpgradeMenu", prestigeUpgradeMenu);
  f.OptionalRef("tapRefusal", tapRefusal);
}

const UiActionTable<PrestigeUpgrades>& PrestigeUpgrades::UiActions() {
  // Built once, on the first call, and shared by all instances. The two numbered actions demand a
  // value because their handlers take the upgrade's number.
  static const UiActionTable<PrestigeUpgrades> table = {
      {"BuyPrestigeUpgrade", &PrestigeUpgrades::BuyNumbered, UiValue::Required},
      {"RefusedPrestigeUpgrade", &PrestigeUpgrades::RefusedNumbered, UiValue::Required},
      {"OpenPrestigeUpgrades", &PrestigeUpgrades::OpenPrestigeUpgrades},
      {"ClosePrestigeUpgrades", &PrestigeUpgrades::ClosePrestigeUpgrades},
  };
  return table;
}

void PrestigeUpgrades::BuyNumbered(int32_t number) {
  // Buttons count from 1 and the arrays from 0: number 7 buys id 6, while 0 and 8 fall outside and
  // do nothing. Neither points nor maximum are tested here, so the button's disabled state is what
  // holds a purchase back.
  if (IsUpgrade(number - 1)) Buy(number - 1);
}

void PrestigeUpgrades::RefusedNumbered(int32_t number) {
  // The button list may be shorter than the seven upgrades, so a valid number still needs the size
  // check before it is used as an index.
  if (!IsUpgrade(number - 1) || size_t(number - 1) >= upgradeButtons.size()) return;
  auto* refusal = ComponentAt<TapRefusal>(GetScene(), tapRefusal);
  GameObject* button = GetScene().Get(upgradeButtons[size_t(number - 1)]);
  if (refusal && button) refusal->Refused(*button);
}

double PrestigeUpgrades::GetUpgradeCost(int32_t id) const { return IsUpgrade(id) ? upgradeCosts[size_t(id)] : 0; }

bool PrestigeUpgrades::CheckMaxed(int32_t id) const { return IsUpgrade(id) && upgradesMaxed[size_t(id)]; }

double PrestigeUpgrades::PointsLeft() const {
  auto* prestige = Object().GetComponent<PrestigeSystem>();
  // Without a PrestigeSystem the balance counts as 0, so ShowTrack disables the button of every
  // upgrade with a price above 0.
  return prestige ? prestige->GetPrestigeCurrent() : 0;
}

// Resets only this component's own figures and labels; no effect is applied or undone in the ball,
// money or weapon components. The balance is read once because nothing in the loop spends points.
void PrestigeUpgrades::InitializeValues() {
  upgradeLevels.fill(0);
  upgradesMaxed.fill(false);
  upgradeCosts = kBaseCosts;
  double points = PointsLeft();
  for (int32_t id = 0; id < kUpgradeCount; ++id) {
    ShowTrack(id, points);
    WriteDescription(id);
  }
}

// The bookkeeping must come first: ApplyPurchase and WriteDescription both read the level it has
// just raised.
void PrestigeUpgrades::Buy(int32_t id) {
  if (auto* sound = ComponentAt<SoundSystem>(GetScene(), soundSystem)) sound->PlayCoin();
  UpgradeRefresh(id);
  ApplyPurchase(id);
  WriteDescription(id);
}

void PrestigeUpgrades::Restore(int32_t id, int32_t level) {
  SetUpgradeRefresh(id, level);
  ApplyRestore(id, level);
  WriteDescription(id);
}

// The old price has to be spent before it is multiplied, or the player would pay for the level
// after this one. ShowTrack comes last so that it judges the button by the new price and the
// remaining points. With 5 points, a price of 2 and a factor of 3, 3 points remain, the next level
// costs 6 and the button is disabled.
void PrestigeUpgrades::UpgradeRefresh(int32_t id) {
  size_t i = size_t(id);
  if (auto* prestige = Object().GetComponent<PrestigeSystem>()) prestige->SpendPrestige(upgradeCosts[i]);
  upgradeLevels[i] += 1;
  upgradeCosts[i] *= double(levelCostIncrease[i]);
  ShowTrack(id, PointsLeft());
}

void PrestigeUpgrades::SetUpgradeRefresh(int32_t id, int32_t level) {
  size_t i = size_t(id);
  upgradeLevels[i] = level;
  // The price is rebuilt from the base cost, not from the current price, so restoring the same
  // level again gives the same figure: base 2, factor 3 and level 2 give 2 × 9 = 18. No points are
  // spent, since the saved balance already reflects the purchases.
  upgradeCosts[i] = kBaseCosts[i] * double(std::pow(float(levelCostIncrease[i]), float(level)));
  ShowTrack(id, PointsLeft());
}

// Only ever disables the buy button; enabling is left to PrestigeSystem::RefreshButtonStatus. A
// price equal to the points left stays affordable, as only a greater one disables.
void PrestigeUpgrades::ShowTrack(int32_t id, double pointsLeft) {
  size_t i = size_t(id);
  const Scene& scene = GetScene();
  if (i < upgradeCostTexts.size()) SetLabelText(scene, upgradeCostTexts[i], CompactAmountText(upgradeCosts[i]));
  if (i < progressSliders.size())
    if (auto* bar = ComponentAt<ProgressBar>(scene, progressSliders[i]))
      bar->SetFraction(float(upgradeLevels[i]) / float(maxLevels[i]));
  // A level past the maximum (a damaged save) counts as maxed: the button never
  // offers a level the track does not have.
  upgradesMaxed[i] = upgradeLevels[i] >= maxLevels[i];
  // Must follow the price written above, because it replaces that text in the same label.
  if (upgradesMaxed[i] && i < upgradeCostTexts.size())
    SetLabelText(scene, upgradeCostTexts[i], std::string(PrestigeSystem::kMaxedText));
  if (upgradesMaxed[i] || upgradeCosts[i] > pointsLeft)
    if (i < upgradeButtons.size())
      if (auto* button = ComponentAt<Button>(scene, upgradeButtons[i])) button->SetEnabled(false);
}

// Each purchase moves its effect by a single step, so this has to run exactly once per level
// bought.
void PrestigeUpgrades::ApplyPurchase(int32_t id) {
  Scene& scene = GetScene();
  auto* scoring = ComponentAt<BallScoring>(scene, moneySystem);
  auto* balls = ComponentAt<BallSystem>(scene, ballSystem);
  switch (id) {
    case 0:
      if (auto* selection = Object().GetComponent<WeaponSelection>()) selection->ClearWeaponSelection();
      // The level has already been raised, so it is itself the index to open: the first purchase
      // opens level button 1, button 0 being the one that needs no purchase.
      UnlockLevelButton(upgradeLevels[0]);
      break;
    case 1:
      if (scoring) scoring->UpgradeGlobalMul();
      break;
    case 2:
      if (balls) balls->UpgradeGlobalMul();
      break;
    case 3:
      if (scoring) scoring->UpgradeFinishMul();
      break;
    case 4:
      if (auto* offline = Object().GetComponent<OfflineTimeCap>()) offline->UpgradeMaxTime();
      break;
    case 5:
      if (balls) balls->UpgradeGoldenChance();
      break;
    case 6:
      if (auto* money = ComponentAt<MoneySystem>(scene, moneySystem)) money->UpgradeStartMoney();
      break;
    default:
      break;
  }
}

// Hands over the whole stored level in one call, where a purchase takes one step. The cases must
// stay matched with those in ApplyPurchase, or a loaded game would differ from the one that was
// saved.
void PrestigeUpgrades::ApplyRestore(int32_t id, int32_t level) {
  Scene& scene = GetScene();
  auto* scoring = ComponentAt<BallScoring>(scene, moneySystem);
  auto* balls = ComponentAt<BallSystem>(scene, ballSystem);
  switch (id) {
    case 0:
      if (auto* selection = Object().GetComponent<WeaponSelection>()) selection->ClearWeaponSelection();
      // Opens everything up to and including the level: a stored 2 opens buttons 0, 1 and 2, and a
      // stored 0 still opens button 0. The second bound ends the loop early when a save holds a
      // level past the last button.
      for (int32_t l = 0; l <= level && l < kLevelCount; ++l) UnlockLevelButton(l);
      break;
    case 1:
      if (scoring) scoring->SetGlobalMul(level);
      break;
    case 2:
      if (balls) balls->SetGlobalMul(level);
      break;
    case 3:
      if (scoring) scoring->SetFinishMul(level);
      break;
    case 4:
      if (auto* offline = Object().GetComponent<OfflineTimeCap>()) offline->SetMaxTime(level);
      break;
    case 5:
      if (balls) balls->SetGoldenChance(level);
      break;
    case 6:
      if (auto* money = ComponentAt<MoneySystem>(scene, moneySystem)) money->SetStartMoney(level);
      break;
    default:
      break;
  }
}

// The button and the picture come from separate lists, so either can be absent without keeping the
// other from being opened.
void PrestigeUpgrades::UnlockLevelButton(int32_t id) {
  if (id < 0 || id >= kLevelCount) return;
  size_t i = size_t(id);
  Scene& scene = GetScene();
  if (i < levelButtons.size())
    if (GameObject* button = scene.Get(levelButtons[i])) {
      if (auto* control = button->GetComponent<Button>()) control->SetEnabled(true);
      if (GameObject* lock = button->FindChild(kLockChild)) lock->SetActive(false);
    }
  if (i < levelRenders.size())
    if (GameObject* picture = scene.Get(levelRenders[i])) picture->SetActive(true);
}

void PrestigeUpgrades::WriteDescription(int32_t id) {
  // Upgrade id 0 has no generated description, and writing the empty text would wipe the label set
  // in the scene.
  if (id == 0 || size_t(id) >= upgradeDescriptions.size()) return;
  SetLabelText(GetScene(), upgradeDescriptions[size_t(id)], DescriptionText(id, upgradeLevels[size_t(id)]));
}

namespace {

// Starts with a space so that it can be appended straight to a title. `unit` follows the present
// value and `end` the next one.
std::string Span(const std::string& now, const std::string& unit, const std::string& next, const std::string& end) {
  return " (" + now + unit + " -> " + next + end + ")";
}

/// "(10 -> 1000)", "(1K -> 100K)": the start money a run gets, written from 10.
std::string StartMoneySpan(int32_t level) {
  // The unit is chosen by the present amount alone and used for both figures, so the next one may
  // run past it: level 2 gives 100,000 and 10,000,000, written "100K -> 10000K".
  float a = 10.0f * std::pow(100.0f, float(level));
  float b = 10.0f * std::pow(100.0f, float(level + 1));
  if (a < 1000) return Span(GeneralNumberText(a), "", GeneralNumberText(b), "");
  double d = 1e12;
  const char* s = "T";
  if (a < 1e6f) d = 1e3, s = "K";
  else if (a < 1e9f) d = 1e6, s = "M";
  else if (a < 1e12f) d = 1e9, s = "B";
  return Span(FixedText(double(a) / d, 0), s, FixedText(double(b) / d, 0), s);
}

}  // namespace

std::string PrestigeUpgrades::DescriptionText(int32_t id, int32_t level) {
  if (!IsUpgrade(id) || id == 0) return "";
  std::string title(kTitles[size_t(id)]);
  // At the maximum there is no next level to show, so the range is dropped.
  if (level >= kMaxLevels[size_t(id)]) return title;
  float l = float(level);
  switch (id) {
    case 1:
      return title + Span(FixedText(double(std::pow(1.5f, l)), 1), "x", FixedText(double(std::pow(1.5f, l + 1)), 1), "x");
    case 2:
      return title + Span(GeneralNumberText(1 - 0.1f * l), "x", GeneralNumberText(1 - 0.1f * (l + 1)), "x");
    case 3:
      return title + Span(GeneralNumberText(1 + 0.5f * l), "x", GeneralNumberText(1 + 0.5f * (l + 1)), "x");
    case 4:
      // Level 0 already stands for two hours, so it reads "2hr -> 3hr".
      return title + Span(std::to_string(level + 2), "hr", std::to_string(level + 3), "hr");
    case 5:
      return title + Span(std::to_string(level), "%", std::to_string(level + 1), "%");
    default:
      return title + StartMoneySpan(level);
  }
}

void PrestigeUpgrades::OpenPrestigeUpgrades() {
  if (auto* sound = ComponentAt<SoundSystem>(GetScene(), soundSystem)) sound->PlayClick();
  if (GameObject* menu = GetScene().Get(prestigeUpgradeMenu)) menu->SetActive(true);
}

void PrestigeUpgrades::ClosePrestigeUpgrades() {
  if (auto* sound = ComponentAt<SoundSystem>(GetScene(), soundSystem)) sound->PlayClick();
  if (GameObject* menu = GetScene().Get(prestigeUpgradeMenu)) menu->SetActive(false);
}

bool PrestigeUpgrades::GetPrestigeUpgradesStatus() const {
  GameObject* menu = GetScene().Get(prestigeUpgradeMenu);
  // Tests the whole parent chain: a page that is itself active but sits under a hidden parent
  // counts as closed.
  return menu && menu->ActiveInHierarchy();
}

}  // namespace sf
