// The --arm and --place start options on the shipped game: they run after the fresh
// start has put the selection screen over the first level, and leave the screen as a
// player's own choice would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Commands.h"
#include "app/GameSession.h"
#include "core/BallSystem.h"
#include "core/MoneySystem.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/Button.h"
#include "platform/scene/GameObject.h"
#include "progression/LevelSystem.h"
#include "progression/WeaponSelection.h"
#include "progression/WeaponSystem.h"

namespace sf {
namespace {

// Opens a seeded session on the shipped data and applies the options at once, so a test starts
// from the finished start-up. Two results stay apart: a session that fails to open leaves
// `session` null, while a refused option keeps the session and leaves `applied` false. Tests check
// both before they call Get.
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
  // Looks a component up by its object's name. It throws when either is missing, so a renamed
  // object fails the running test with that name instead of dereferencing null. The session must
  // be open.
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
  // The count is 1 before and after this second; a second chain started by the option could show
  // itself here as an extra drop.
  g.session->GetEngine().RunSeconds(1);
  EXPECT_EQ(g.Get<BallSystem>("BallSystem").droppedCounts[1], 1);
}

TEST(StartOptions, PlaceFillsTheLevelsSpotsAndThePriceFollows) {
  Shipped g({"--place", "0:0"});
  ASSERT_TRUE(g.session && g.applied);
  WeaponSystem& weapons = g.Get<WeaponSystem>("WeaponSystem");
  EXPECT_EQ(weapons.GetLevelWeaponID(0), 0);
  int spots = 0;
  // The list covers more than this level, so the tag picks out its spots, and handles that no
  // longer resolve are skipped.
  for (ObjectHandle h : weapons.weaponsUnused)
    if (GameObject* s = g.session->GetEngine().GetScene().Get(h); s && s->CompareTag("LevelPochinko")) {
      spots++;
      EXPECT_FALSE(s->ActiveSelf()) << "every spot of the level holds a weapon";
    }
  // With no spots found, the loop above would have checked nothing.
  ASSERT_GT(spots, 0);
  EXPECT_EQ(weapons.GetBoughtCount(), spots);
  EXPECT_EQ(weapons.GetWeaponCost(), WeaponSystem::PriceFor(spots));
  EXPECT_FALSE(g.Get<WeaponSelection>("UISystem").GetWeaponSelectionScreenStatus());
}

// Every kind has its template in the shipped data, so only a level armed with another
// kind is refused.
TEST(StartOptions, PlaceRefusesALevelArmedWithAnotherKind) {
  // The refusal is printed while Shipped is being constructed, so the capture has to start first.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Shipped({"--arm", "0:2", "--place", "0:0"}).applied);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("LevelPochinko already has the Gun"), std::string::npos);
}

}  // namespace
}  // namespace sf

namespace sf {
namespace {

TEST(StartOptions, DebugToolsShowTheDebugPanelBesideOtherOptions) {
  // The flag is tried alone, first and last, since an option that takes a value must neither
  // swallow it nor hide it.
  for (std::vector<std::string> extra : {std::vector<std::string>{"--debug-tools"},
                                         std::vector<std::string>{"--debug-tools", "--arm", "1:2"},
                                         std::vector<std::string>{"--arm", "1:2", "--debug-tools"}}) {
    Shipped g(extra);
    ASSERT_TRUE(g.session && g.applied);
    EXPECT_TRUE(g.session->GetEngine().GetScene().Find("DebugTools")->ActiveSelf());
    if (extra.size() > 1) {
      EXPECT_EQ(g.Get<WeaponSystem>("WeaponSystem").GetLevelWeaponID(1), 2);
    }
  }
  Shipped plain({});
  ASSERT_TRUE(plain.session && plain.applied);
  EXPECT_FALSE(plain.session->GetEngine().GetScene().Find("DebugTools")->ActiveSelf());
}

TEST(StartOptions, MoneyStartsTheGameWithThatAmountAndTheShopsFollowIt) {
  Shipped g({"--money", "1234.5"});
  ASSERT_TRUE(g.session && g.applied);
  MoneySystem& money = g.Get<MoneySystem>("MoneySystem");
  // 1234.5 has an exact binary form, so exact equality is fair here.
  EXPECT_EQ(money.GetMoneyAmount(), 1234.5);
  EXPECT_EQ(money.moneyBuffer, 0) << "not income";
  GameObject* laserTargets = g.session->GetEngine().GetScene().FindPath("UpgradeMenus/WeaponMenu/Pages/Kind0/Track3/Buy");
  ASSERT_NE(laserTargets, nullptr);
  EXPECT_TRUE(laserTargets->GetComponent<Button>()->IsEnabled()) << "1000 is covered";
  EXPECT_EQ(laserTargets->FindChild("Cost")->GetComponent<TextLabel>()->text, "1.00K");
}

TEST(StartOptions, MoneyRefusesAnythingButAFiniteAmountOfZeroOrMore) {
  // These cover a negative amount, text without a number, a number with a tail, and values that
  // are not finite: 1e999 is beyond the range of a double.
  for (const char* bad : {"-1", "abc", "", "12abc", "nan", "inf", "1e999", "0x"}) {
    Shipped g({"--money", bad});
    ASSERT_TRUE(g.session);
    EXPECT_FALSE(g.applied) << bad;
  }
  // Zero is the lowest amount accepted.
  Shipped zero({"--money", "0"});
  EXPECT_TRUE(zero.applied);
}

}  // namespace
}  // namespace sf
