/*
 * Supplies what sets the level upgrades apart from the general shop: price tables, description
 * labels and the effect of each track. The constructor hands over the tables, and LoadMore and
 * BindMore gather the scene references. From then on Bought applies one purchase, Restored applies
 * a whole stored list and WasReset takes the effects back, while TrackDrawn keeps the labels in
 * step. Tracks are numbered 0 to 2 in the code, although the fields and button actions count from
 * 1.
 */
#include "progression/LevelUpgrades.h"

#include "core/BallScoring.h"
#include "core/BallSystem.h"
#include "core/CheckFinish.h"
#include "core/Texts.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace sf {

namespace {

// Built at the first call and kept for the rest of the program. The shop's tables hold an entry
// for each level, so fill copies a track's single figure into all of them.
const UpgradeShop::Tables& ShopTables() {
  static const UpgradeShop::Tables tables = [] {
    UpgradeShop::Tables t{};
    for (size_t track = 0; track < 3; ++track) {
      t.maxLevels[track].fill(LevelUpgrades::kMaxLevel[track]);
      t.basePrices[track].fill(LevelUpgrades::kBasePrice[track]);
      t.factors[track].fill(LevelUpgrades::kPriceFactor[track]);
    }
    t.entryName = "level";
    return t;
  }();
  return tables;
}

}  // namespace

LevelUpgrades::LevelUpgrades() : ComponentBase(ShopTables()) {}

void LevelUpgrades::LoadMore(FieldReader& f) {
  ReadControls(f, "upgrade1Descriptions", upgrade1Descriptions);
  ReadControls(f, "upgrade2Descriptions", upgrade2Descriptions);
  ReadControls(f, "upgrade3Descriptions", upgrade3Descriptions);
  f.OptionalRef("ballSystem", ballSystem);
  if (f.Has("finishes")) f.Refs("finishes", finishes);
}

void LevelUpgrades::BindMore(const Scene& scene) {
  scoring_ = ComponentRef<BallScoring>::On(scene.Get(moneySystem));
  balls_ = ComponentRef<BallSystem>::On(scene.Get(ballSystem));
  // Emptied first, so that binding again does not list a finish twice.
  finishes_.clear();
  for (ObjectHandle h : finishes)
    if (auto ref = ComponentRef<CheckFinish>::On(scene.Get(h))) finishes_.push_back(ref);
  const std::vector<ObjectHandle>* texts[3] = {&upgrade1Descriptions, &upgrade2Descriptions, &upgrade3Descriptions};
  for (size_t t = 0; t < 3; ++t)
    for (size_t l = 0; l < size_t(kLevelCount); ++l)
      descriptions_[t][l] = ComponentRef<TextLabel>::On(scene.Get(ControlAt(*texts[t], l)));
}

// At the highest level there is no next step to show, so only the title is left. Otherwise track 0
// at level 0 reads (1 -> 2), track 1 at level 3 goes from 10 - 1.5 = 8.5 s to 8 s, and track 2 at
// level 1 goes from 1.5x to 2x.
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

// Each label is rewritten only when the level it describes changed: the refresh after
// every change of money draws every track.
void LevelUpgrades::TrackDrawn(int track) {
  size_t t = size_t(track);
  const Levels& levels = TrackLevels(track);
  for (size_t l = 0; l < size_t(kLevelCount); ++l) {
    if (shownDescription_[t][l] == levels[l]) continue;
    TextLabel* label = descriptions_[t][l].Get();
    // Nothing is recorded for a missing label, so one that can be reached later is still written.
    if (!label) continue;
    label->SetText(Description(track, levels[l], TrackMaxLevels(track)[l]));
    shownDescription_[t][l] = levels[l];
  }
}

void LevelUpgrades::ApplyFinishMultipliers() {
  for (const auto& f : finishes_)
    if (CheckFinish* finish = f.Get()) finish->SetDefaultMultiplier(upgrade3Levels);
}

// Track 2 is applied from the whole of upgrade3Levels, so that list must already hold the new
// level when this runs.
void LevelUpgrades::Bought(int track, int32_t level) {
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

void LevelUpgrades::Restored(int track) {
  switch (track) {
    case 0:
      if (BallScoring* s = scoring_.Get()) s->SetLevelMuls(upgrade1Levels);
      break;
    case 1:
      if (BallSystem* b = balls_.Get()) b->SetSpeedUp(upgrade2Levels);
      break;
    default: ApplyFinishMultipliers(); break;
  }
}

void LevelUpgrades::WasReset() {
  if (BallScoring* s = scoring_.Get()) s->ResetLevelMuls();
  if (BallSystem* b = balls_.Get()) b->ResetSpeedUp();
  for (const auto& f : finishes_)
    if (CheckFinish* finish = f.Get()) finish->ResetDefaultMultiplier();
}

}  // namespace sf
