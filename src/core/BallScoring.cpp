/*
 * Works out what a scored ball is worth and books it. ScoreBall turns the level's name into an
 * index, lets BallValue combine the factors, then passes the result to the money, the prestige
 * earnings, the level's income and label, and the statistics. The upgrade methods change single
 * factors, and their Set counterparts apply a number of bought levels at once. Load, Created and
 * Start have to run first, as they supply the references and the base value.
 */
#include "core/BallScoring.h"

#include "core/PlayStatistics.h"
#include <cmath>

#include "core/CheckFinish.h"
#include "core/GameSettings.h"
#include "core/MoneySystem.h"
#include "core/PrestigeEarnings.h"
#include "core/SceneRefs.h"
#include "services/Texts.h"
#include "platform/Engine.h"
#include "platform/scene/FieldReader.h"
#include "services/ScoreFeedback.h"

namespace sf {

void BallScoring::Load(FieldReader& f) {
  f.Ref("UISystem", UISystem);
  f.Refs("finishes", finishes);
  f.Refs("levelIncomeTexts", levelIncomeTexts);
  f.OptionalRef("scoreFeedback", scoreFeedback);
  if (levelIncomeTexts.size() > size_t(kLevelCount)) f.Fail("levelIncomeTexts", "there are 18 levels at most");
}

void BallScoring::Created() {
  settings = GetEngine().Find<const GameSettings>();
  statistics = GetEngine().Find<PlayStatistics>();
}

void BallScoring::Start() {
  // Without a tuning record ballCost keeps its initial 0, and balls are then worth nothing.
  if (settings) ballCost = settings->ballCost;
  feedback_ = ComponentRef<ScoreFeedback>::On(GetScene().Get(scoreFeedback));
  WriteIncomeLabels();
}

std::string BallScoring::ConvertMoneyToString(double money) { return MoneyText(money); }

MoneySystem* BallScoring::Money() const {
  // Looked up on first use and kept; the member is mutable so that this const method can fill it.
  if (!money_) money_ = ComponentRef<MoneySystem>::On(&Object());
  return money_.Get();
}

PrestigeEarnings* BallScoring::Prestige() const {
  if (prestigeFrom_ != UISystem || !prestige_.Get()) {
    prestige_ = ServiceRef<PrestigeEarnings>::On(GetScene().Get(UISystem));
    prestigeFrom_ = UISystem;
  }
  return prestige_.Get();
}

double BallScoring::BallValueBoost() const {
  auto* prestige = Prestige();
  return prestige ? prestige->GetBallValueBoost() : 100.0;
}

// Example: ballCost 10, multiplier 2 and a boost of 150 percent give 10 * 2 * 150 / 100 = 30; a
// level multiplier of 2 makes 60, globalMul 1.5 makes 90 and adMul 2 makes 180. `levelId` must be
// 0 to 17, because the array is indexed without a check.
double BallScoring::BallValue(double multiplier, int32_t levelId) const {
  double b = BallValueBoost();
  // In this order, each step in double precision.
  return adMul * (globalMul * ((ballCost * multiplier * b) / 100) * double(levelMuls[size_t(levelId)]));
}

double BallScoring::ScoreBall(double multiplier, std::string_view levelName, const PayoutSite* site) {
  int32_t i = LevelIdFromName(levelName);
  if (i < 0) return 0;
  double value = BallValue(multiplier, i);
  // The money and the prestige earnings are each optional: when one is absent the other is still
  // credited, and the level's income grows either way.
  if (auto* money = Money()) money->AddMoney(value, true);
  if (auto* prestige = Prestige()) prestige->AddTotalEarnings(value);
  levelIncomes[size_t(i)] += value;
  if (statistics) statistics->BallScored(i, value);
  WriteIncomeLabel(i);
  if (site)
    if (ScoreFeedback* feedback = feedback_.Get()) feedback->ShowMoney(value, site->point, site->color, site->mergeKey);
  return value;
}

// Sets the multiplier outright from the number of levels bought: level 3 gives 1.5 * 1.5 * 1.5 =
// 3.375, what three calls of UpgradeGlobalMul reach from 1.
void BallScoring::SetGlobalMul(int32_t level) { globalMul = std::pow(1.5f, float(level)); }

void BallScoring::UpgradeLevelMul(int32_t level) {
  if (level >= 0 && level < kLevelCount) levelMuls[size_t(level)] += 1;
}

// Adds to what is there instead of replacing it. Three levels bought turn 1 into 4, and a second
// call without ResetLevelMuls would make it 7.
void BallScoring::SetLevelMuls(const std::array<int32_t, kLevelCount>& levelsBought) {
  for (size_t i = 0; i < levelMuls.size(); ++i) levelMuls[i] += float(levelsBought[i]);
}

// A handle that no longer leads to a CheckFinish is passed over, and the remaining finishes are
// still upgraded.
void BallScoring::UpgradeFinishMul() {
  for (ObjectHandle h : finishes)
    if (auto* finish = ComponentAt<CheckFinish>(GetScene(), h)) finish->IncreaseMultiplier();
}

void BallScoring::SetFinishMul(int32_t level) {
  for (ObjectHandle h : finishes)
    if (auto* finish = ComponentAt<CheckFinish>(GetScene(), h)) finish->SetMultiplier(level);
}

void BallScoring::SetLevelIncomes(const std::array<double, kLevelCount>& savedIncomes) {
  levelIncomes = savedIncomes;
  WriteIncomeLabels();
}

void BallScoring::ResetLevelIncomes() {
  levelIncomes.fill(0);
  WriteIncomeLabels();
}

void BallScoring::WriteIncomeLabel(int32_t id) {
  // The cast turns a negative id into a huge number, so this one test refuses negative ids as well
  // as levels that have no label.
  if (size_t(id) >= levelIncomeTexts.size()) return;
  SetLabelText(GetScene(), levelIncomeTexts[size_t(id)],
               std::string(kIncomePrefix) + ConvertMoneyToString(levelIncomes[size_t(id)]));
}

void BallScoring::WriteIncomeLabels() {
  for (int32_t id = 0; id < kLevelCount; ++id) WriteIncomeLabel(id);
}

}  // namespace sf
