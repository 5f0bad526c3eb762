/*
 * Shrinks a ball when a touch begins on or near it. Each frame takes only the first seen touch,
 * gives up while a window is open, then maps the screen point through the camera and asks physics
 * for the nearest solid on the ball layer.
 */
#include "core/InteractBalls.h"

#include "core/Catalogue.h"
#include "core/SceneRefs.h"
#include "platform/Engine.h"
#include "platform/scene/FieldReader.h"
#include "services/WindowPanel.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace sf {

void InteractBalls::Load(FieldReader& f) { f.Ref("cam", cam); }

bool InteractBalls::WindowOpen() const {
  return AnyWindowShown(Object());
}

void InteractBalls::Update(float dt) {
  Input& input = GetEngine().GetInput();
  // Ball taps look through a guide laid over the game (the tutorial's panels).
  if (input.SeenTouchCount() < 1 || WindowOpen()) return;
  touch = input.GetSeenTouch(0);
  if (touch.phase != TouchPhase::Began) return;
  auto* camera = ComponentAt<Camera>(GetScene(), cam);
  if (!camera) return;
  touchPos = camera->ScreenToWorld(touch.position);
  PhysicsWorld& physics = GetEngine().Physics();
  int ballLayer = physics.LayerFromName(names::kBallLayer);
  if (ballLayer < 0) return;
  touchHit = physics.NearestSolid(touchPos, kTouchReach * camera->UnitsPerPixel(), 1u << ballLayer);
  GameObject* ball = GetScene().Get(touchHit);
  if (!ball || ball->Layer() != ballLayer) return;
  // Half a hit point is 0.005 of scale: 0.5 becomes 0.495, so the label goes from 50.0 to 49.5.
  Vec3 s = ball->LocalScale();
  ball->SetLocalScale({s.x - kTapShrink, s.y - kTapShrink, s.z});
}

}  // namespace sf
