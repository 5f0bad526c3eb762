#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Catalogue.h"
#include "platform/base/Math.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "services/ServiceRef.h"

namespace sf {

struct GameSettings;
class PlayStatistics;
class MoneySystem;
class PrestigeEarnings;
class ScoreFeedback;

/// Where a scored ball is seen to pay: the world point, the colour of the floating
/// figure and the key under which payouts close together in time add into one figure
/// (a finish's handle; 0 keeps every payout apart).
struct PayoutSite {
  Vec2 point;
  Color color = Color::White();
  uint64_t mergeKey = 0;
};

/// Turns a scored ball into money: the finish's multiplier times the base ball value,
/// the ball value upgrades, the prestige boost and the income boost. Credits it to
/// MoneySystem (on the same object, named "MoneySystem") as buffered income, to the
/// prestige earnings and to the level's income.
class BallScoring : public ComponentBase<BallScoring> {
 public:
  static constexpr std::string_view kTypeName = "BallScoring";

  /// Money earned on each level since the last prestige reset.
  std::array<double, kLevelCount> levelIncomes{};
  /// Base value of one ball, from the tuning record when the component starts.
  double ballCost = 0;
  /// Ball value multiplier shared by all levels.
  double globalMul = 1;
  /// Income boost multiplier: 2 while the boost runs.
  double adMul = 1;
  /// Ball value multiplier of each level.
  std::array<float, kLevelCount> levelMuls;
  /// The object carrying PrestigeSystem.
  ObjectHandle UISystem;
  /// Every finish trigger of the game.
  std::vector<ObjectHandle> finishes;
  const GameSettings* settings = nullptr;
  /// The session's statistics, told of every ball (found once: a lookup per ball adds up).
  PlayStatistics* statistics = nullptr;
  /// One level income label per level, by LevelId.
  std::vector<ObjectHandle> levelIncomeTexts;
  /// The object carrying ScoreFeedback (may be left out: payouts then show nothing).
  ObjectHandle scoreFeedback;

  static constexpr std::string_view kIncomePrefix = "Level income: $";

  BallScoring() { levelMuls.fill(1.0f); }

  /// Credits one ball scored with `multiplier` on the level named `levelName` and returns
  /// the value credited; a name that is none of the 18 level names credits nothing (0).
  /// With a `site`, the payout is shown there as a floating figure.
  double ScoreBall(double multiplier, std::string_view levelName, const PayoutSite* site = nullptr);
  /// The money text (MoneyText).
  static std::string ConvertMoneyToString(double money);
  /// The value ScoreBall would credit, without crediting it.
  double BallValue(double multiplier, int32_t levelId) const;

  void InitializeValues() { globalMul = 1; }
  void UpgradeGlobalMul() { globalMul *= 1.5; }
  void SetGlobalMul(int32_t level);
  double GetGlobalMul() const { return globalMul; }
  void setAdMul(double value) { adMul = value; }
  void UpgradeLevelMul(int32_t level);
  /// Adds levels[i] to every entry (called once, at start-up).
  void SetLevelMuls(const std::array<int32_t, kLevelCount>& levelsBought);
  void ResetLevelMuls() { levelMuls.fill(1.0f); }
  void UpgradeFinishMul();
  void SetFinishMul(int32_t level);
  /// The live array, not a copy.
  std::array<double, kLevelCount>& GetLevelIncomes() { return levelIncomes; }
  void SetLevelIncomes(const std::array<double, kLevelCount>& savedIncomes);
  void ResetLevelIncomes();

  void Load(FieldReader& f) override;
  void Created() override;
  void Start() override;

 private:
  /// Percent the prestige boost adds (100 when there is no PrestigeSystem).
  double BallValueBoost() const;
  void WriteIncomeLabel(int32_t id);
  void WriteIncomeLabels();

  /// The money on this object and the prestige earnings on UISystem, found again only
  /// when gone (or UISystem names another object): every payout asks for both, and
  /// looking an interface up among the UI's components costs more than the payout.
  MoneySystem* Money() const;
  PrestigeEarnings* Prestige() const;

  ComponentRef<ScoreFeedback> feedback_;
  mutable ComponentRef<MoneySystem> money_;
  mutable ServiceRef<PrestigeEarnings> prestige_;
  mutable ObjectHandle prestigeFrom_;
};

}  // namespace sf
