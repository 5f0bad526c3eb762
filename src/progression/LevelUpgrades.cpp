#include "progression/LevelUpgrades.h"

#include <cmath>

#include "core/BallScoring.h"
#include "core/BallSystem.h"
#include "core/CheckFinish.h"
#include "core/MoneySystem.h"
#include "services/Texts.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "services/SoundSystem.h"

namespace sf {

namespace {

bool IsLevel(int32_t id) { return id >= 0 && id < kLevelCount; }

ObjectHandle At(const std::vector<ObjectHandle>& list, size_t i) { return i < list.size() ? list[i] : ObjectHandle{}; }

void ReadControls(FieldReader& f, std::string_view key, std::vector<ObjectHandle>& out) {
  if (!f.Has(key)) return;
  f.Refs(key, out);
  if (out.size() != size_t(kLevelCount)) f.Fail(key, "expected one control per level (18)");
}

}  // namespace

void LevelUpgrades::Load(FieldReader& f) {
  ReadControls(f, "upgrade1Buttons", upgrade1Buttons);
  ReadControls(f, "upgrade2Buttons", upgrade2Buttons);
  ReadControls(f, "upgrade3Buttons", upgrade3Buttons);
  ReadControls(f, "upgrade1Sliders", upgrade1Sliders);
  ReadControls(f, "upgrade2Sliders", upgrade2Sliders);
  ReadControls(f, "upgrade3Sliders", upgrade3Sliders);
  ReadControls(f, "upgrade1Costs", upgrade1Costs);
  ReadControls(f, "upgrade2Costs", upgrade2Costs);
  ReadControls(f, "upgrade3Costs", upgrade3Costs);
  ReadControls(f, "upgrade1Descriptions", upgrade1Descriptions);
  ReadControls(f, "upgrade2Descriptions", upgrade2Descriptions);
  ReadControls(f, "upgrade3Descriptions", upgrade3Descriptions);
  f.OptionalRef("ballSystem", ballSystem);
  f.OptionalRef("moneySystem", moneySystem);
  f.OptionalRef("soundSystem", soundSystem);
  if (f.Has("finishes")) f.Refs("finishes", finishes);
}

void LevelUpgrades::Start() { Bind(); }

void LevelUpgrades::Bind() {
  if (bound_) return;
  bound_ = true;
  const Scene& scene = GetScene();
  money_ = ComponentRef<MoneySystem>::On(scene.Get(moneySystem));
  scoring_ = ComponentRef<BallScoring>::On(scene.Get(moneySystem));
  balls_ = ComponentRef<BallSystem>::On(scene.Get(ballSystem));
  sound_ = ComponentRef<SoundSystem>::On(scene.Get(soundSystem));
  finishes_.clear();
  for (ObjectHandle h : finishes)
    if (auto ref = ComponentRef<CheckFinish>::On(scene.Get(h))) finishes_.push_back(ref);
  const std::vector<ObjectHandle>* buttons[3] = {&upgrade1Buttons, &upgrade2Buttons, &upgrade3Buttons};
  const std::vector<ObjectHandle>* sliders[3] = {&upgrade1Sliders, &upgrade2Sliders, &upgrade3Sliders};
  const std::vector<ObjectHandle>* costs[3] = {&upgrade1Costs, &upgrade2Costs, &upgrade3Costs};
  const std::vector<ObjectHandle>* texts[3] = {&upgrade1Descriptions, &upgrade2Descriptions, &upgrade3Descriptions};
  for (size_t t = 0; t < 3; ++t)
    for (size_t l = 0; l < size_t(kLevelCount); ++l) {
      views_[t][l].Bind(scene, At(*buttons[t], l), At(*sliders[t], l), At(*costs[t], l));
      descriptions_[t][l] = ComponentRef<TextLabel>::On(scene.Get(At(*texts[t], l)));
    }
}

LevelUpgrades::TrackFields LevelUpgrades::Track(int track) {
  switch (track) {
    case 0: return {upgrade1Levels, upgrade1MaxLevels, upgrade1Prices, upgrade1PriceIncrease};
    case 1: return {upgrade2Levels, upgrade2MaxLevels, upgrade2Prices, upgrade2PriceIncrease};
    default: return {upgrade3Levels, upgrade3MaxLevels, upgrade3Prices, upgrade3PriceIncrease};
  }
}

std::string LevelUpgrades::Description(int track, int32_t level, int32_t maxLevel) {
  std::string_view title = kTitles[size_t(track)];
  if (level >= maxLevel) return std::string(title);
  float now = float(level), next = float(level + 1);
  std::string text(title);
  switch (track) {
    case 0: text += ": (" + std::to_string(level + 1) + " -> " + std::to_string(level + 2) + ")"; break;
    case 1:
      text += ": (" + GeneralNumberText(10 - 0.5f * now) + "s -> " + GeneralNumberText(10 - 0.5f * next) + "s)";
      break;
    default:
      text += ": (" + GeneralNumberText(1 + 0.5f * now) + "x -> " + GeneralNumberText(1 + 0.5f * next) + "x)";
      break;
  }
  return text;
}

void LevelUpgrades::WriteDescription(int track, int32_t level) {
  size_t t = size_t(track), l = size_t(level);
  int32_t shown = Track(track).levels[l];
  if (shownDescription_[t][l] == shown) return;
  TextLabel* label = descriptions_[t][l].Get();
  if (!label) return;
  label->SetText(Description(track, shown, Track(track).maxLevels[l]));
  shownDescription_[t][l] = shown;
}

void LevelUpgrades::RefreshTrack(int track, int32_t level) {
  TrackFields t = Track(track);
  size_t l = size_t(level);
  MoneySystem* m = money_.Get();
  views_[size_t(track)][l].Show(t.levels[l], t.maxLevels[l], t.prices[l], m ? m->GetMoneyAmount() : 0.0);
  WriteDescription(track, level);
}

void LevelUpgrades::ApplyFinishMultipliers() {
  for (const auto& f : finishes_)
    if (CheckFinish* finish = f.Get()) finish->SetDefaultMultiplier(upgrade3Levels);
}

void LevelUpgrades::Buy(int track, int32_t level) {
  if (!IsLevel(level)) return;
  Bind();
  size_t l = size_t(level);
  TrackFields t = Track(track);
  if (SoundSystem* s = sound_.Get()) s->PlayCoin();
  t.levels[l] += 1;
  if (MoneySystem* m = money_.Get()) m->SpendMoney(t.prices[l]);
  t.prices[l] *= double(t.factors[l]);
  for (int32_t k = 0; k < kLevelCount; ++k) RefreshTrack(track, k);
  switch (track) {
    case 0:
      if (BallScoring* s = scoring_.Get()) s->UpgradeLevelMul(level);
      break;
    case 1:
      if (BallSystem* b = balls_.Get()) b->UpgradeSpeedUp(level);
      break;
    default: ApplyFinishMultipliers(); break;
  }
}

void LevelUpgrades::Restore(int track, const Levels& levels) {
  Bind();
  TrackFields t = Track(track);
  t.levels = levels;
  for (int32_t k = 0; k < kLevelCount; ++k) {
    size_t l = size_t(k);
    // The power in single precision, then widened.
    t.prices[l] *= double(std::pow(t.factors[l], float(t.levels[l])));
    RefreshTrack(track, k);
  }
  switch (track) {
    case 0:
      if (BallScoring* s = scoring_.Get()) s->SetLevelMuls(t.levels);
      break;
    case 1:
      if (BallSystem* b = balls_.Get()) b->SetSpeedUp(t.levels);
      break;
    default: ApplyFinishMultipliers(); break;
  }
}

void LevelUpgrades::ResetUpgrades() {
  Bind();
  for (int track = 0; track < 3; ++track) {
    TrackFields t = Track(track);
    t.levels.fill(0);
    t.prices = Filled<double>(kBasePrice[size_t(track)]);
    for (int32_t k = 0; k < kLevelCount; ++k) {
      views_[size_t(track)][size_t(k)].ShowReset(t.prices[size_t(k)], track != 2);
      WriteDescription(track, k);
    }
  }
  if (BallScoring* s = scoring_.Get()) s->ResetLevelMuls();
  if (BallSystem* b = balls_.Get()) b->ResetSpeedUp();
  for (const auto& f : finishes_)
    if (CheckFinish* finish = f.Get()) finish->ResetDefaultMultiplier();
}

void LevelUpgrades::RefreshUpgrades() {
  Bind();
  for (int32_t k = 0; k < kLevelCount; ++k)
    for (int t = 0; t < 3; ++t) RefreshTrack(t, k);
}

bool LevelUpgrades::OnUiAction(const UiAction& action) {
  if (action.action == "BuyUpgrade1") BuyUpgrade1(action.value);
  else if (action.action == "BuyUpgrade2") BuyUpgrade2(action.value);
  else if (action.action == "BuyUpgrade3") BuyUpgrade3(action.value);
  else return false;
  return true;
}

}  // namespace sf
