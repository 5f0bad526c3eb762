#pragma once
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Handle.h"
#include "platform/base/Math.h"

namespace sf {

struct GameSettings;
class SpriteRenderer;
class TextLabel;

/// The life of one ball, on the ball templates: ages it, fades a normal ball from its
/// colour through white to black, shakes its label once it is old, scores it on its
/// own after 30 seconds, holds it at the floor size and shows its hit points.
class UpdateBallStats : public ComponentBase<UpdateBallStats> {
 public:
  static constexpr std::string_view kTypeName = "UpdateBallStats";

  // Fields in the order the steps read them: what every fixed step needs first, then
  // the colour of the fade and what the frame reads, the rest last.
  /// Seconds since the ball started.
  float lifeTime = 0;
  const GameSettings* settings = nullptr;
  /// The colour the drop gave a normal ball.
  Color startColor;
  /// The object named "MoneySystem" (it carries BallScoring), found when the ball starts.
  ObjectHandle moneySystem;

  /// Fading: start colour to white over the first 20 s, then white to black by 30 s.
  static constexpr float kWhiteAt = 20.0f;
  static constexpr float kLifeSpan = 30.0f;
  static constexpr float kShake = 0.02f;
  /// What a ball that runs out of time pays, against a finish's multiplier.
  static constexpr double kTimeoutMultiplier = 0.2;
  /// A ball that timed out shows its small payout in a pale grey where it sat.
  static constexpr Color kTimeoutFigureColor{0.85f, 0.87f, 0.92f, 1};
  static constexpr double kGoldenTimeoutMultiplier = 2.0;

  /// "100" at exactly full size, else the hit points with one decimal.
  static std::string HitPointText(float scaleX);

  void Created() override;
  void Start() override;
  void FixedUpdate(float dt) override;
  /// Keeps the hit point label upright and current.
  void Update(float dt) override;

 private:
  void Fade();
  void Shake();
  /// Scores the ball with the timeout multiplier and removes it.
  void TimeOut();
  void ClampAtFloor();
  // Found once at start: the ball's sprite, its kind and the label's parts. The text
  // is rewritten only when the size changed, the label turned only when the ball did.
  bool normalBall_ = false;
  bool turnShown_ = false;
  SpriteRenderer* sprite_ = nullptr;
  ObjectHandle canvas_;
  float shownScale_ = -1;
  float shownTurn_ = 0;
  ComponentRef<TextLabel> hpLabel_;
};

}  // namespace sf
