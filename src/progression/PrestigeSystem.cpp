/*
 * Turns earnings into prestige points and runs the reset that pays them out. AddTotalEarnings
 * works out the pending gain; PressPrestigeNormal, or AdCompleted after a video, calls
 * PrestigeReset, which clears the run and adds the gain to the points. Spending lowers only the
 * current points, while the total and the boost keep what was gained. Each change of the figures
 * ends in RefreshPrestigeStats for the labels, and RefreshButtonStatus follows wherever the
 * current points change.
 */
#include "progression/PrestigeSystem.h"

#include <algorithm>
#include <cmath>

#include "core/BallScoring.h"
#include "core/BallSystem.h"
#include "core/Catalogue.h"
#include "core/MoneySystem.h"
#include "core/PlayStatistics.h"
#include "core/SceneRefs.h"
#include "platform/base/BitCopy.h"
#include "services/Texts.h"
#include "platform/Engine.h"
#include "platform/base/NumberFormat.h"
#include "platform/physics/Physics.h"
#include "platform/scene/FieldReader.h"
#include "platform/ui/Button.h"
#include "services/SoundSystem.h"
#include "progression/LevelSystem.h"
#include "progression/RewardedVideo.h"
#include "progression/LevelUpgrades.h"
#include "progression/PrestigeUpgrades.h"
#include "progression/UpgradeSystem.h"
#include "progression/WeaponSelection.h"
#include "progression/WeaponSystem.h"
#include "progression/WeaponUpgrades.h"

namespace sf {

void PrestigeSystem::Load(FieldReader& f) {
  f.OptionalRef("adSystem", adSystem);
  f.OptionalRef("ballSystem", ballSystem);
  f.OptionalRef("levelSystem", levelSystem);
  f.OptionalRef("moneySystem", moneySystem);
  f.OptionalRef("weaponSystem", weaponSystem);
  f.OptionalRef("soundSystem", soundSystem);
  f.OptionalRef("prestigeConfirmation", prestigeConfirmation);
  if (f.Has("prestigeUpgradeButtons")) f.Refs("prestigeUpgradeButtons", prestigeUpgradeButtons);
  // A button's place in the list is the id of its upgrade, so the list may not be longer than the
  // number of upgrades.
  if (prestigeUpgradeButtons.size() > size_t(PrestigeUpgrades::kUpgradeCount))
    f.Fail("prestigeUpgradeButtons", "there are seven prestige upgrades");
  f.OptionalRef("bottomPrestigeCounter", bottomPrestigeCounter);
  f.OptionalRef("currentPrestigePointsText", currentPrestigePointsText);
  f.OptionalRef("prestigeButtonText", prestigeButtonText);
  f.OptionalRef("prestigeNormalText", prestigeNormalText);
  f.OptionalRef("prestigeDoubleText", prestigeDoubleText);
  f.OptionalRef("moneyLeftText", moneyLeftText);
  f.OptionalRef("prestigeValueBoostText", prestigeValueBoostText);
  f.OptionalRef("pointNoteText", pointNoteText);
}

const UiActionTable<PrestigeSystem>& PrestigeSystem::UiActions() {
  static const UiActionTable<PrestigeSystem> table = {
      {"PressPrestige", &PrestigeSystem::PressPrestige},
      {"ClosePrestige", &PrestigeSystem::ClosePrestige},
      {"PressPrestigeNormal", &PrestigeSystem::PressPrestigeNormal},
      {"PressPrestigeDouble", &PrestigeSystem::PressPrestigeDouble},
  };
  return table;
}

void PrestigeSystem::AddTotalEarnings(double amount) {
  totalEarnings += amount;
  // Points gained in earlier runs are subtracted, although earnings start again at 0: with 1000
  // per point, a total of 5 and earnings of 7400 give 7 - 5 = 2. At 4000 the difference is -1, and
  // max holds the gain at 0.
  prestigePointsGain = std::max(0.0, std::floor(totalEarnings / kEarningsPerPoint) - prestigePointsTotal);
  RefreshPrestigeStats();
}

void PrestigeSystem::Click() {
  if (auto* sound = ComponentAt<SoundSystem>(GetScene(), soundSystem)) sound->PlayClick();
}

void PrestigeSystem::SetPanelShown(bool shown) {
  if (GameObject* panel = GetScene().Get(prestigeConfirmation)) panel->SetActive(shown);
}

bool PrestigeSystem::GetPrestigeStatus() const {
  GameObject* panel = GetScene().Get(prestigeConfirmation);
  return panel && panel->ActiveInHierarchy();
}

void PrestigeSystem::PressPrestige() {
  Click();
  SetPanelShown(true);
}

void PrestigeSystem::ClosePrestige() {
  Click();
  SetPanelShown(false);
}

void PrestigeSystem::PressPrestigeNormal() {
  Click();
  PrestigeReset(1);
}

// Only asks for the video; the reset waits for AdCompleted. Without a RewardedVideo component
// nothing happens.
void PrestigeSystem::PressPrestigeDouble() {
  if (auto* ads = ComponentAt<RewardedVideo>(GetScene(), adSystem)) ads->ShowRewardedVideo(kAdReward);
}

// PrestigeReset reads the gain when it runs, so points that became due after the button was
// pressed are doubled too.
void PrestigeSystem::AdCompleted() { PrestigeReset(2); }

// Takes the five figures as given: the gain is not worked out from the earnings until the next
// AddTotalEarnings, so they must fit together.
void PrestigeSystem::SetPrestigeValues(double pointsCurrent, double pointsTotal, double pointsGain,
                                       double valueBoost, double earnings) {
  prestigePointsCurrent = pointsCurrent;
  prestigePointsTotal = pointsTotal;
  prestigePointsGain = pointsGain;
  prestigeValueBoost = valueBoost;
  totalEarnings = earnings;
  RefreshPrestigeStats();
  RefreshButtonStatus();
}

void PrestigeSystem::SpendPrestige(double amount) {
  prestigePointsCurrent -= amount;
  RefreshPrestigeStats();
  RefreshButtonStatus();
}

// Costs and highest levels are read at the moment of the call, so an upgrade whose level changes
// afterwards shows it only at the next call.
void PrestigeSystem::RefreshButtonStatus() {
  auto* upgrades = Object().GetComponent<PrestigeUpgrades>();
  if (!upgrades) return;
  for (size_t i = 0; i < prestigeUpgradeButtons.size(); ++i) {
    GameObject* button = GetScene().Get(prestigeUpgradeButtons[i]);
    if (!button) continue;
    auto* control = button->GetComponent<Button>();
    int32_t id = int32_t(i);
    // Tested before the price, so a maxed upgrade's button stays off however many points there
    // are.
    if (upgrades->CheckMaxed(id)) {
      if (control) control->SetEnabled(false);
      if (GameObject* text = button->FindChild(names::kBuyButtonText))
        if (auto* label = text->GetComponent<TextLabel>()) label->SetText(std::string(kMaxedText));
    } else if (control) {
      control->SetEnabled(prestigePointsCurrent >= upgrades->GetUpgradeCost(id));
    }
  }
}

namespace {

/// The unit the gain labels and the boost label use for `value`: 1 below 1000, else
/// thousands, millions, billions or trillions.
struct Unit {
  double divisor;
  const char* suffix;
};

// Each limit belongs to the larger unit: 999 stays plain and 1000 is already K. Nothing comes
// after T, so 5e15 becomes 5000 T.
Unit UnitFor(double value) {
  if (value < 1e3) return {1, ""};
  if (value < 1e6) return {1e3, "K"};
  if (value < 1e9) return {1e6, "M"};
  if (value < 1e12) return {1e9, "B"};
  return {1e12, "T"};
}

}  // namespace

// The unit follows the gain before the factor, so the normal and the doubled figure share it: 600
// doubled reads 1200 rather than 1.20K, and 1500 gives 1.50K and 3.00K.
std::string PrestigeSystem::GainText(double gain, double factor) {
  Unit u = UnitFor(gain);
  return FixedText(factor * gain / u.divisor, u.divisor == 1 ? 0 : 2) + u.suffix;
}

std::string PrestigeSystem::BoostText(double boost) {
  if (boost < 1000) return FixedText(boost, 1) + "%";
  return CompactAmountText(boost) + "%";
}

// Puts the rule of AddTotalEarnings into words: with a total of 5 points, the first 5 *
// kEarningsPerPoint of a run bring no new point.
std::string PrestigeSystem::EarningRuleText(double pointsTotal) {
  if (pointsTotal <= 0) return std::string(kFirstRunRule);
  return "One point per 1000 earned beyond the first " + CompactAmountText(pointsTotal * kEarningsPerPoint);
}

void PrestigeSystem::RefreshPrestigeStats() {
  const Scene& scene = GetScene();
  double g = prestigePointsGain;
  // What is still missing for the next point beyond the pending ones: at 1000 per point, a total
  // of 5, a gain of 2 and earnings of 7400 give 8 * 1000 - 7400 = 600.
  totalEarningsLeft = std::ceil((g + prestigePointsTotal + 1) * kEarningsPerPoint - totalEarnings);
  // A group is written again when one of its figures differs in any bit, or the
  // notation or the number format changed.
  auto same = [](double a, double b) { return BitCopy<uint64_t>(a) == BitCopy<uint64_t>(b); };
  const std::string& separator = NumberFormat::Current().DecimalSeparator();
  bool keep = shown_.written && shown_.notation == NotationGeneration() && shown_.separator == separator;
  if (!keep || !same(shown_.gain, g)) {
    SetLabelText(scene, prestigeButtonText, "+" + GainText(g));
    SetLabelText(scene, prestigeNormalText, "Get " + GainText(g));
    SetLabelText(scene, prestigeDoubleText, "Get " + GainText(g, 2));
  }
  // Whether there is a gain is compared too, because the note changes its wording at 0 while the
  // amount left may stay equal: with a total of 4 and 1000 per point, earnings of 4500 and 5500
  // both leave 500, at gains of 0 and 1.
  if (!keep || !same(shown_.left, totalEarningsLeft) || !same(shown_.pointsTotal, prestigePointsTotal) ||
      (shown_.gain > 0) != (g > 0)) {
    SetLabelText(scene, moneyLeftText, std::string(kMoneyLeftPrefix) + CompactAmountText(totalEarningsLeft));
    if (auto* note = ComponentAt<TextLabel>(scene, pointNoteText)) {
      note->SetText(g > 0 ? EarningRuleText(prestigePointsTotal)
                          : std::string(kZeroGainPrefix) + CompactAmountText(totalEarningsLeft) +
                                std::string(kZeroGainSuffix));
    }
  }
  if (!keep || !same(shown_.points, prestigePointsCurrent)) {
    std::string points = CompactAmountText(prestigePointsCurrent);
    SetLabelText(scene, currentPrestigePointsText, points);
    SetLabelText(scene, bottomPrestigeCounter, points);
  }
  if (!keep || !same(shown_.boost, prestigeValueBoost))
    SetLabelText(scene, prestigeValueBoostText, std::string(kBoostPrefix) + BoostText(prestigeValueBoost));
  // Stored last, since the tests above need the figures of the previous call.
  shown_ = {true, g, totalEarningsLeft, prestigePointsTotal, prestigePointsCurrent, prestigeValueBoost,
            NotationGeneration(), separator};
}

void PrestigeSystem::RemoveBalls() {
  for (std::string_view tag : {names::kBallTag, names::kGoldenBallTag})
    for (GameObject* ball : GetScene().FindAllWithTag(tag)) GetScene().Destroy(*ball);
}

// A placed weapon holds its spot as the inactive child "WeaponUnused": the spot comes
// back where the weapon stood, and nothing is paid back.
void PrestigeSystem::RemoveWeapons() {
  Scene& scene = GetScene();
  int weaponLayer = GetEngine().Physics().LayerFromName(names::kWeaponLayer);
  // The handles are collected first and the weapons destroyed in a second pass, so the scene does
  // not change while it is being walked.
  toDestroy.clear();
  if (weaponLayer < 0) return;
  for (GameObject* o : scene.AllActive())
    if (o->Layer() == weaponLayer) toDestroy.push_back(o->Handle());
  for (ObjectHandle h : toDestroy) {
    GameObject* weapon = scene.Get(h);
    if (!weapon) continue;  // went with a weapon removed before it
    if (GameObject* spot = weapon->FindChild(names::kWeaponUnused)) {
      spot->SetActive(true);
      spot->SetParent(weapon->Parent());
    }
    scene.Destroy(*weapon);
  }
  toDestroy.clear();
}

// The weapons are unassigned before ChangeLevel(0), because ChangeLevel asks the weapon system for
// the level's kind and sets the menus by the answer. Level and weapon upgrades are reset, but
// PrestigeUpgrades is not touched.
void PrestigeSystem::PrestigeReset(double mul) {
  Scene& scene = GetScene();
  GameObject& ui = Object();
  RemoveBalls();
  RemoveWeapons();
  if (auto* weapons = ComponentAt<WeaponSystem>(scene, weaponSystem)) weapons->UnassignWeapons();
  if (auto* levels = ComponentAt<LevelSystem>(scene, levelSystem)) levels->ChangeLevel(0);
  if (auto* menus = ui.GetComponent<UpgradeSystem>()) menus->CloseUpgradeMenu();
  if (auto* selection = ui.GetComponent<WeaponSelection>()) selection->ClearWeaponSelection();
  if (auto* balls = ComponentAt<BallSystem>(scene, ballSystem)) {
    balls->StopAllRoutines();
    balls->ResetDroppedCounts();
  }
  if (auto* scoring = ComponentAt<BallScoring>(scene, moneySystem)) scoring->ResetLevelIncomes();
  if (auto* money = ComponentAt<MoneySystem>(scene, moneySystem)) money->ResetMoney();
  if (auto* levelUpgrades = ui.GetComponent<LevelUpgrades>()) levelUpgrades->ResetUpgrades();
  if (auto* weaponUpgrades = ui.GetComponent<WeaponUpgrades>()) weaponUpgrades->ResetUpgrades();
  // Must be read before the gain is cleared below. A gain of 2 with mul 2 adds 4 to the current
  // points and to the total, and 4 * kBoostPerPoint to the boost.
  double g = prestigePointsGain * mul;
  if (auto* stats = GetEngine().Find<PlayStatistics>()) stats->PrestigeReset(g);
  prestigePointsCurrent += g;
  prestigePointsTotal += g;
  prestigeValueBoost += g * kBoostPerPoint;
  totalEarnings = 0;
  prestigePointsGain = 0;
  RefreshPrestigeStats();
  RefreshButtonStatus();
  ClosePrestige();
}

}  // namespace sf
