// The shipped scene: the eighteen courses as the code expects to find them, and an armed
// level that drops balls, scores them and pays.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <unordered_set>
#include <string>

#include "app/GameSession.h"
#include "core/BallScoring.h"
#include "core/BallSystem.h"
#include "core/Catalogue.h"
#include "core/CheckFail.h"
#include "core/CheckFinish.h"
#include "core/MoneySystem.h"
#include "core/UpdateBallStats.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/TextLabel.h"
#include "progression/WeaponSystem.h"

namespace sf {
namespace {

// Loads the shipped data into a fresh session for each test and holds the scene to what the code
// relies on. The layout tests take the object lists kept by the scene's components and compare
// them with the objects themselves: their names, tags, layers, parents and labels. The last test
// is the one that arms a course and runs the engine, then checks that drop counts, income, money
// and the label texts agree with each other.
class ShippedCourses : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSession::Config c;
    c.dataDir = SHRINKFALL_DATA_DIR;
    // A fixed seed, so that whatever the session draws from it repeats from run to run.
    c.seed = 11;
    session = std::make_unique<GameSession>(c);
  }
  Scene& scene() { return session->GetEngine().GetScene(); }
  // Walks the active objects for the one that carries a T. A second one is a non-fatal failure, so
  // the walk goes on and the last one found is returned.
  template <class T>
  T& Only() {
    T* found = nullptr;
    for (GameObject* o : scene().AllActive())
      if (auto* c = o->GetComponent<T>()) {
        EXPECT_EQ(found, nullptr) << "more than one " << T::kTypeName;
        found = c;
      }
    // The function returns a reference, where gtest's ASSERT macros can't be used, so a missing
    // component throws and gtest fails the test with this message.
    if (!found) throw std::runtime_error(std::string("no ") + std::string(T::kTypeName));
    return *found;
  }
  // Owns the scene: the references and object pointers the tests hold are good only while it
  // lives.
  std::unique_ptr<GameSession> session;
};

TEST_F(ShippedCourses, HasTheEighteenLevelsInOrderSideBySide) {
  BallSystem& balls = Only<BallSystem>();
  ASSERT_EQ(balls.levels.size(), size_t(kLevelCount));
  ASSERT_EQ(balls.droppedCountsText.size(), size_t(kLevelCount));
  for (int i = 0; i < kLevelCount; ++i) {
    GameObject* level = scene().Get(balls.levels[size_t(i)]);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Name(), kLevelNames[size_t(i)]);
    // Courses stand 12 units apart, so the first is at x = 0 and the eighteenth at 12 * 17 = 204.
    EXPECT_FLOAT_EQ(level->WorldPosition().x, 12.0f * i);
    EXPECT_TRUE(scene().Get(balls.droppedCountsText[size_t(i)])->GetComponent<TextLabel>());
  }
  EXPECT_EQ(Only<BallScoring>().levelIncomeTexts.size(), size_t(kLevelCount));
}

TEST_F(ShippedCourses, GivesEveryLevelALowAndAHighFinishWithItsMultiplierLabel) {
  std::map<int, std::set<std::string>> kinds;
  std::unordered_set<ObjectHandle> listed;
  for (ObjectHandle h : Only<BallScoring>().finishes) listed.insert(h);
  int finishes = 0;
  for (GameObject* o : scene().AllActive()) {
    auto* finish = o->GetComponent<CheckFinish>();
    if (!finish) continue;
    finishes++;
    // Two steps up from the finish, through the object that groups it. The first parent is tested
    // too, since an object at the root has none.
    GameObject* level = o->Parent() ? o->Parent()->Parent() : nullptr;
    ASSERT_TRUE(level) << o->Name();
    int id = LevelIdFromName(level->Name());
    ASSERT_GE(id, 0) << "a finish is a grandchild of its level";
    EXPECT_EQ(finish->levelID, id);
    kinds[id].insert(o->Tag());
    EXPECT_TRUE(listed.count(o->Handle())) << level->Name() << "/" << o->Name() << " is not in the finishes list";
    GameObject* canvas = o->FindChild("Canvas");
    ASSERT_TRUE(canvas && canvas->FindChild("Multiplier"));
    std::string label = canvas->FindChild("Multiplier")->GetComponent<TextLabel>()->text;
    EXPECT_EQ(label, o->CompareTag("RewardLow") ? "x1.0" : "x1.5");
    auto* box = o->GetComponent<BoxCollider>();
    ASSERT_TRUE(box && box->isTrigger);
  }
  // Each finish found was in the set, so equal counts make the two match: a listed handle with no
  // active finish behind it fails here.
  EXPECT_EQ(size_t(finishes), listed.size());
  for (int i = 0; i < kLevelCount; ++i) {
    EXPECT_TRUE(kinds[i].count("RewardLow")) << kLevelNames[size_t(i)];
    EXPECT_TRUE(kinds[i].count("RewardHigh")) << kLevelNames[size_t(i)];
    // With both tags present, a size of two rules out a third. Several finishes may share a tag,
    // because the set keeps each tag once.
    EXPECT_EQ(kinds[i].size(), 2u) << kLevelNames[size_t(i)] << ": a finish with another tag";
  }
}

// The first course has ten spots: a new player's only course until the first reset,
// where the cheap weapon price (x1.5 a weapon) keeps the opening purchases coming.
TEST_F(ShippedCourses, HasSixtySixWeaponSpotsTenOnTheFirstCourseThreeOrFourOnEachOtherEachWithItsPriceLabel) {
  WeaponSystem& weapons = Only<WeaponSystem>();
  ASSERT_EQ(weapons.weaponsUnused.size(), 66u);
  int spotLayer = session->GetEngine().Physics().LayerFromName("WeaponSpot");
  std::map<std::string, int> perLevel;
  std::unordered_set<ObjectHandle> seen;
  for (ObjectHandle h : weapons.weaponsUnused) {
    GameObject* spot = scene().Get(h);
    ASSERT_TRUE(spot);
    EXPECT_TRUE(seen.insert(h).second) << "a spot listed twice";
    EXPECT_EQ(spot->Name(), "WeaponUnused");
    EXPECT_EQ(spot->Layer(), spotLayer);
    EXPECT_GE(LevelIdFromName(spot->Tag()), 0);
    // Three steps up from the spot to its course, giving null as soon as a parent is missing.
    GameObject* level = spot->Parent() ? spot->Parent()->Parent() ? spot->Parent()->Parent()->Parent() : nullptr : nullptr;
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Name(), spot->Tag()) << "a spot carries its own level's name";
    EXPECT_TRUE(spot->GetComponent<CircleCollider>());
    GameObject* canvas = spot->FindChild("Canvas");
    ASSERT_TRUE(canvas && canvas->FindChild("Cost") && canvas->FindChild("Cost")->GetComponent<TextLabel>());
    perLevel[spot->Tag()]++;
  }
  // Every tag counted was a known level name, so eighteen different ones mean that no course is
  // without a spot.
  EXPECT_EQ(perLevel.size(), size_t(kLevelCount));
  // The bounds fit the total of 66: ten on the first course leave 56 for the other seventeen,
  // which is twelve courses with three and five with four.
  for (auto& [name, n] : perLevel) {
    if (name == kLevelNames[0]) {
      EXPECT_EQ(n, 10) << name;
      continue;
    }
    EXPECT_GE(n, 3) << name;
    EXPECT_LE(n, 4) << name;
  }
}

TEST_F(ShippedCourses, KeepsObstaclesThickAndFailTriggersUnderEveryCourse) {
  int obstacle = session->GetEngine().Physics().LayerFromName("Obstacle");
  int fails = 0;
  for (GameObject* o : scene().AllActive()) {
    if (o->GetComponent<CheckFail>()) fails++;
    if (o->Layer() != obstacle) continue;
    for (auto& c : o->Components()) {
      // Starts huge so that components other than these three colliders pass the check below.
      float thickness = 1e9f;
      if (auto* k = dynamic_cast<CapsuleCollider*>(c.get())) thickness = std::min(k->Size().x, k->Size().y);
      if (auto* b = dynamic_cast<BoxCollider*>(c.get())) thickness = std::min(b->Size().x, b->Size().y);
      // A circle is as thick as its diameter, so a radius of 0.075 just reaches the limit.
      if (auto* r = dynamic_cast<CircleCollider*>(c.get())) thickness = 2 * r->Radius();
      EXPECT_GE(thickness, 0.15f) << o->Parent()->Name() << "/" << o->Name();
    }
  }
  EXPECT_GE(fails, kLevelCount);
}

TEST_F(ShippedCourses, AnArmedLevelDropsBallsThatScoreAndPay) {
  Engine& engine = session->GetEngine();
  scene().StartPending();
  WeaponSystem& weapons = Only<WeaponSystem>();
  // Index 2 is the course all the checks below read. The others stay unarmed and must count no
  // drops.
  weapons.AssignWeaponTo(2, 0);
  BallSystem& balls = Only<BallSystem>();
  MoneySystem& money = Only<MoneySystem>();
  BallScoring& scoring = Only<BallScoring>();
  GameObject* level = scene().Get(balls.levels[2]);
  float spawn = session->Settings().ballSpawnTime;
  double oldest = 0;
  for (int second = 0; second < 180; ++second) {
    // Stepping one second at a time lets the ages of the balls still in play be sampled between
    // steps; after a single long run the balls already gone could not be measured.
    engine.RunSeconds(1);
    for (ObjectHandle h : level->Children()) {
      GameObject* b = scene().Get(h);
      if (!b || !(b->CompareTag("Ball") || b->CompareTag("GoldenBall"))) continue;
      auto* life = b->GetComponent<UpdateBallStats>();
      if (life) oldest = std::max<double>(oldest, life->lifeTime);
    }
  }
  // One ball at the start and one after each full spawn time: at 2 seconds a ball, 180 seconds
  // would give 90 + 1 = 91.
  EXPECT_EQ(balls.droppedCounts[2], int32_t(std::floor(180 / spawn)) + 1);
  for (int i = 0; i < kLevelCount; ++i) {
    if (i != 2) {
      EXPECT_EQ(balls.droppedCounts[size_t(i)], 0);
    }
  }
  // A lower bound of half a ball's cost for each ball dropped, which leaves room for balls that
  // fail or are still falling when the run ends.
  EXPECT_GT(money.GetMoneyAmount(), balls.droppedCounts[2] * 0.5 * session->Settings().ballCost);
  // A fresh game starts with the start money; everything since is the level's income.
  EXPECT_DOUBLE_EQ(scoring.levelIncomes[2] + session->Settings().startMoney, money.GetMoneyAmount());
  EXPECT_LE(oldest, 30.0) << "no ball outlives its 30 seconds";
  EXPECT_EQ(scene().Get(balls.droppedCountsText[2])->GetComponent<TextLabel>()->text,
            "Total balls dropped: " + std::to_string(balls.droppedCounts[2]));
  // The expected text goes through the same conversion as the amount shown, so this checks that
  // the label is up to date with the last payment, not how amounts are written.
  EXPECT_EQ(scene().Get(scoring.levelIncomeTexts[2])->GetComponent<TextLabel>()->text,
            "Level income: $" + BallScoring::ConvertMoneyToString(scoring.levelIncomes[2]));
  EXPECT_EQ(scene().Get(money.mainMoneyCounter)->GetComponent<TextLabel>()->text,
            "$" + BallScoring::ConvertMoneyToString(money.GetMoneyAmount()));
}

}  // namespace
}  // namespace sf
