/*
 * Tells the registry about the ten core component types, so that scene data can name them. The
 * ball system, hit point spacing, ball scoring and money go through RegisterOnePerScene, the other
 * six through plain Register.
 */
#include "app/CoreComponents.h"

#include "core/BallScoring.h"
#include "core/BallSystem.h"
#include "core/CheckFail.h"
#include "core/CheckFinish.h"
#include "core/HitPointSpacing.h"
#include "core/InteractBalls.h"
#include "core/MoneySystem.h"
#include "core/MoveObject.h"
#include "core/RotateObject.h"
#include "core/UpdateBallStats.h"

namespace sf {

void RegisterCoreComponents(ComponentRegistry& registry) {
  registry.RegisterOnePerScene<BallSystem>();
  registry.Register<UpdateBallStats>();
  registry.RegisterOnePerScene<HitPointSpacing>();
  registry.Register<InteractBalls>();
  registry.Register<MoveObject>();
  registry.Register<RotateObject>();
  registry.Register<CheckFinish>();
  registry.Register<CheckFail>();
  registry.RegisterOnePerScene<BallScoring>();
  registry.RegisterOnePerScene<MoneySystem>();
}

}  // namespace sf
