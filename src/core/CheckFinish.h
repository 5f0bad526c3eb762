#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/Catalogue.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace sf {

/// A finish trigger at the bottom of a level, tagged "RewardLow" or "RewardHigh": a
/// ball that enters is scored with the finish's multiplier and removed. A grandchild
/// of its level's object, with the label "Canvas"/"Multiplier".
class CheckFinish : public ComponentBase<CheckFinish> {
 public:
  static constexpr std::string_view kTypeName = "CheckFinish";

  /// The level this finish belongs to, from its grandparent's name (0 if none matches).
  int32_t levelID = 0;
  /// Finish value multiplier of every level; this finish reads its own level's entry.
  std::array<float, kLevelCount> defaultMultipliers;
  /// Finish multiplier shared by all levels.
  float prestigeMultiplier = 1.0f;
  /// The object carrying BallScoring.
  ObjectHandle moneySystem;
  /// The object carrying SoundSystem.
  ObjectHandle soundSystem;

  /// The colour of the floating payout figure: the finish's sprite colour, opaque and
  /// lightened halfway to white.
  Color payoutColor = Color::White();

  static constexpr double kHighFactor = 1.5;
  static constexpr double kGoldenFactor = 5;

  CheckFinish() { defaultMultipliers.fill(1.0f); }

  /// defaultMultipliers[i] = levels[i] × 0.5 + 1.
  void SetDefaultMultiplier(const std::array<int32_t, kLevelCount>& levelsBought);
  void ResetDefaultMultiplier();
  void IncreaseMultiplier();
  void SetMultiplier(int32_t level);

  /// The multiplier a ball with `ballTag` scores here; none when the finish's tag and
  /// the ball's tag are not a pair that pays.
  std::optional<double> MultiplierFor(std::string_view ballTag) const;
  /// The multiplier a normal ball gets here, as the label shows it (single precision).
  float LabelMultiplier() const;

  void Load(FieldReader& f) override;
  void Created() override;
  void OnTriggerEnter(GameObject& other) override;

 private:
  void WriteLabel();
};

}  // namespace sf
