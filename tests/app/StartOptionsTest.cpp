// The --arm and --place start options on the shipped game: they run after the fresh
// start has put the selection screen over the first level, and leave the screen as a
// player's own choice would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Commands.h"
#include "app/GameSession.h"
#include "core/BallSystem.h"
#include "platform/scene/GameObject.h"
#include "progression/LevelSystem.h"
#include "progression/WeaponSelection.h"
#include "progression/WeaponSystem.h"

namespace sf {
namespace {

struct Shipped {
  std::unique_ptr<GameSession> session;
  explicit Shipped(std::vector<std::string> extra) {
    GameOptions o;
    o.dataDir = SHRINKFALL_DATA_DIR;
    o.seed = 3;
    o.seedGiven = true;
    o.extra = std::move(extra);
    session = OpenSession(o);
    if (session) applied = ApplyStartOptions(*session, o);
  }
  template <class T>
  T& Get(const char* name) {
    GameObject* o = session->GetEngine().GetScene().Find(name);
    if (!o || !o->GetComponent<T>()) throw std::runtime_error(std::string("no ") + name);
    return *o->GetComponent<T>();
  }
  bool applied = false;
};

TEST(StartOptions, ArmGivesTheLevelItsKindAndShowsItWithoutTheSelectionScreen) {
  Shipped g({"--arm", "1:2"});
  ASSERT_TRUE(g.session && g.applied);
  WeaponSystem& weapons = g.Get<WeaponSystem>("WeaponSystem");
  EXPECT_EQ(weapons.GetLevelWeaponID(1), 2);
  EXPECT_EQ(g.Get<LevelSystem>("LevelSystem").GetCurrentLevel(), 1);
  EXPECT_FALSE(g.Get<WeaponSelection>("UISystem").GetWeaponSelectionScreenStatus());
  EXPECT_EQ(g.Get<BallSystem>("BallSystem").droppedCounts[1], 1) << "one drop chain, started at once";
  g.session->GetEngine().RunSeconds(1);
  EXPECT_EQ(g.Get<BallSystem>("BallSystem").droppedCounts[1], 1);
}

TEST(StartOptions, PlaceFillsTheLevelsSpotsAndThePriceFollows) {
  Shipped g({"--place", "0:0"});
  ASSERT_TRUE(g.session && g.applied);
  WeaponSystem& weapons = g.Get<WeaponSystem>("WeaponSystem");
  EXPECT_EQ(weapons.GetLevelWeaponID(0), 0);
  int spots = 0;
  for (ObjectHandle h : weapons.weaponsUnused)
    if (GameObject* s = g.session->GetEngine().GetScene().Get(h); s && s->CompareTag("LevelPochinko")) {
      spots++;
      EXPECT_FALSE(s->ActiveSelf()) << "every spot of the level holds a weapon";
    }
  ASSERT_GT(spots, 0);
  EXPECT_EQ(weapons.GetBoughtCount(), spots);
  EXPECT_EQ(weapons.GetWeaponCost(), WeaponSystem::PriceFor(spots));
  EXPECT_FALSE(g.Get<WeaponSelection>("UISystem").GetWeaponSelectionScreenStatus());
}

TEST(StartOptions, PlaceRefusesAKindWithoutATemplateOrALevelArmedOtherwise) {
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Shipped({"--place", "0:8"}).applied);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("the Poison has no weapon template yet"), std::string::npos);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Shipped({"--arm", "0:2", "--place", "0:0"}).applied);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("LevelPochinko already has the Gun"), std::string::npos);
}

}  // namespace
}  // namespace sf
