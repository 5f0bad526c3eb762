/*
 * Runs a ball from start to timeout. The fixed step ages it, fades and shakes it, and either pays
 * it out and destroys it or holds its size at the floor; the frame update only redraws the label
 * when turn or scale changed. Handles found at start are looked up again at each use, so a missing
 * canvas or money object just skips that work.
 */
#include "core/UpdateBallStats.h"

#include "core/BallScoring.h"
#include "core/Catalogue.h"
#include "core/GameSettings.h"
#include "core/SceneRefs.h"
#include "services/Texts.h"
#include "platform/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace sf {

std::string UpdateBallStats::HitPointText(float scaleX) {
  // Only an exact 1 drops the decimal; a scale of 0.495 reads as 49.5.
  if (scaleX == 1.0f) return "100";
  return FixedText(scaleX * 100.0f, 1);
}

void UpdateBallStats::Created() { settings = GetEngine().Find<const GameSettings>(); }

void UpdateBallStats::Start() {
  if (GameObject* money = GetScene().Find(names::kMoneySystem)) moneySystem = money->Handle();
  if (GameObject* canvas = Object().FindChild(names::kCanvas)) {
    canvas_ = canvas->Handle();
    hpLabel_ = ComponentRef<TextLabel>::On(canvas->FindChild(names::kHP));
  }
  normalBall_ = Object().CompareTag(names::kBallTag);
  sprite_ = Object().GetComponent<SpriteRenderer>();
  if (normalBall_ && sprite_) startColor = sprite_->color;
}

void UpdateBallStats::FixedUpdate(float dt) {
  lifeTime += dt;
  if (normalBall_) {
    Fade();
    if (lifeTime > kWhiteAt) Shake();
  } else if (lifeTime > kWhiteAt) {
    Shake();
  }
  if (lifeTime >= kLifeSpan) {
    TimeOut();
    return;
  }
  ClampAtFloor();
}

void UpdateBallStats::Fade() {
  // At 10 seconds the colour is halfway from the start colour to white; at 25 seconds it is
  // halfway from white to black.
  if (!sprite_) return;
  if (lifeTime <= kWhiteAt)
    sprite_->color = Color::Lerp(startColor, Color::White(), lifeTime / kWhiteAt);
  else
    sprite_->color = Color::Lerp(Color::White(), Color::Black(), (lifeTime - kWhiteAt) / (kLifeSpan - kWhiteAt));
}

void UpdateBallStats::Shake() {
  GameObject* canvas = GetScene().Get(canvas_);
  if (!canvas) return;
  Random& random = GetEngine().GetRandom();
  float a = random.Range(-kShake, kShake);
  float b = random.Range(-kShake, kShake);
  // The offset replaces the last one instead of adding to it, so the label jitters within 0.02 of
  // the ball's origin on each axis and never wanders off.
  canvas->SetLocalPosition({a, b, 0});
}

void UpdateBallStats::TimeOut() {
  double multiplier = normalBall_ ? kTimeoutMultiplier : kGoldenTimeoutMultiplier;
  // Scoring comes before Destroy because the level name and payout position are read from the ball
  // itself. Without a scoring component the ball still goes, unpaid.
  if (auto* scoring = ComponentAt<BallScoring>(GetScene(), moneySystem)) {
    GameObject* level = Object().Parent();
    Vec3 p = Object().WorldPosition();
    PayoutSite site{{p.x, p.y}, kTimeoutFigureColor};
    scoring->ScoreBall(multiplier, level ? std::string_view(level->Name()) : std::string_view(), &site);
  }
  GetScene().Destroy(Object());
}

void UpdateBallStats::ClampAtFloor() {
  if (!settings) return;
  Vec3 scale = Object().LocalScale();
  if (scale.x < settings->ballMinHP / 100.0f) {
    float held = settings->ballMinHP / 101.0f;
    Object().SetLocalScale({held, held, 0});
  }
}

void UpdateBallStats::Update(float dt) {
  GameObject& ball = Object();
  Vec3 euler = ball.LocalEuler();
  float scale = ball.LocalScale().x;
  // Most frames the ball neither turned nor shrank: the label is not even looked up.
  if (turnShown_ && euler.z == shownTurn_ && scale == shownScale_) return;
  GameObject* canvas = GetScene().Get(canvas_);
  if (!canvas) return;
  if (!turnShown_ || euler.z != shownTurn_) {
    // The canvas is a child of the ball, so the opposite z turn cancels the ball's: a ball at 30
    // degrees gets a canvas at -30.
    canvas->SetLocalEuler({euler.x, euler.y, -euler.z});
    shownTurn_ = euler.z;
    turnShown_ = true;
  }
  if (scale == shownScale_) return;
  if (TextLabel* label = hpLabel_.Get()) label->SetText(HitPointText(scale));
  shownScale_ = scale;
}

}  // namespace sf
