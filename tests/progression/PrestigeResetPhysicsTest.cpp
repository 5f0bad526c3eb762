// A prestige reset in the middle of a crowded game, with real physics: every spot of
// the eighteen courses holds a weapon, hundreds of balls roll through their reaches and
// a weapon is marked for selling. The reset must take every ball and weapon away in the
// same step, leave no body, trigger or contact behind, and the next run must play.
#include <gtest/gtest.h>

#include "core/BallScoring.h"
#include "core/BallSystem.h"
#include "core/Catalogue.h"
#include "core/MoneySystem.h"
#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "progression/InteractWeapons.h"
#include "progression/LevelSystem.h"
#include "progression/PrestigeSystem.h"
#include "progression/ShippedGame.h"
#include "progression/WeaponSystem.h"

namespace sf {
namespace {

class CrowdedReset : public ::testing::Test {
 protected:
  test::ShippedGame game{7};
  WeaponSystem& weapons() { return game.Get<WeaponSystem>("WeaponSystem"); }
  BallSystem& balls() { return game.Get<BallSystem>("BallSystem"); }
  PhysicsWorld& physics() { return game.engine().Physics(); }

  size_t LiveBalls() {
    return game.scene().FindAllWithTag("Ball").size() + game.scene().FindAllWithTag("GoldenBall").size();
  }
  size_t LiveWeapons() {
    int layer = physics().LayerFromName("Weapon");
    size_t n = 0;
    for (GameObject* o : game.scene().AllActive()) n += o->Layer() == layer;
    return n;
  }
  void Tap(Vec2 world) {
    Vec2 screen = game.Get<Camera>("Camera").WorldToScreen(world);
    game.engine().GetInput().PointerDown(1, screen);
    game.engine().RunSteps(1);
    game.engine().GetInput().PointerUp(1, screen);
    game.engine().RunSteps(1);
  }
};

TEST_F(CrowdedReset, TakesHundredsOfBallsAndEveryWeaponAwayInOneStepAndTheNextRunPlays) {
  size_t bodiesAtStart = physics().BodyCount();
  // Every course armed with a kind that has a weapon, thirteen drop chains each, and a
  // weapon on every spot.
  std::vector<int32_t> kinds;
  for (int32_t id = 0; id < kWeaponCount; ++id)
    if (game.scene().Get(weapons().weaponTypes[size_t(id)])) kinds.push_back(id);
  ASSERT_GE(kinds.size(), 3u);
  for (int32_t l = 0; l < kLevelCount; ++l) {
    weapons().AssignWeaponTo(l, kinds[size_t(l) % kinds.size()]);
    for (int chain = 1; chain < 13; ++chain) balls().SpawnBall(l);
  }
  for (ObjectHandle h : weapons().weaponsUnused) weapons().SpawnWeapon(*game.scene().Get(h));
  game.Get<LevelSystem>("LevelSystem").ChangeLevel(0);  // its selection screen closes
  ASSERT_EQ(size_t(weapons().GetBoughtCount()), weapons().weaponsUnused.size());
  game.engine().RunSeconds(12);
  std::printf("live balls before the reset: %zu, weapons %zu\n", LiveBalls(), LiveWeapons());
  ASSERT_GE(LiveBalls(), 300u) << "a crowded game";
  ASSERT_EQ(LiveWeapons() >= weapons().weaponsUnused.size(), true);

  // The player marks the first course's first weapon for selling, then resets.
  GameObject* spot0 = game.scene().Get(weapons().weaponsUnused[0]);
  Tap(spot0->Parent()->WorldPosition().XY());
  ASSERT_TRUE(game.Get<InteractWeapons>("WeaponSystem").isSelling);
  auto& prestige = game.Get<PrestigeSystem>("UISystem");
  prestige.AddTotalEarnings(5000);
  game.Click("PrestigeBar/PrestigeButton");
  game.Click("PrestigeWindow/Normal");

  EXPECT_EQ(LiveBalls(), 0u) << "every ball goes in the step of the reset";
  EXPECT_EQ(LiveWeapons(), 0u);
  game.engine().RunSteps(1);
  EXPECT_EQ(LiveBalls(), 0u);
  EXPECT_EQ(physics().PendingEventCount(), 0u);
  game.engine().RunSeconds(5);  // bullets in flight when their gun went have landed
  EXPECT_EQ(physics().BodyCount(), bodiesAtStart) << "no body of a ball, weapon or projectile is left";
  EXPECT_EQ(LiveBalls(), 0u) << "no drop chain survived";

  // The next run: the Laser for the first course, a weapon on its first spot, balls that
  // fall, meet the weapon and pay.
  game.Click("WeaponSelection/Kind0");
  auto& money = game.Get<MoneySystem>("MoneySystem");
  ASSERT_EQ(money.GetMoneyAmount(), 10);
  Tap(spot0->WorldPosition().XY());
  EXPECT_EQ(weapons().GetBoughtCount(), 1) << "a tap on a spot buys, the old selling mark is gone";
  EXPECT_FALSE(spot0->ActiveSelf());
  game.engine().RunSeconds(40);
  EXPECT_GT(balls().GetDroppedCounts()[0], 2);
  EXPECT_EQ(balls().GetDroppedCounts()[1], 0);
  EXPECT_GT(game.Get<BallScoring>("MoneySystem").GetLevelIncomes()[0], 0) << "balls reach the finishes again";
}

}  // namespace
}  // namespace sf
