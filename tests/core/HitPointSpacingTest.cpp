// The balls' hit-point labels in the shipped game: where two would run together on
// screen, or one would run into a course's own label or a payout figure, the younger
// ball's gives way until there is room again.
#include <gtest/gtest.h>

#include "platform/TextBounds.h"
#include "platform/render/Camera.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/Scene.h"
#include "presentation/SettingsGame.h"
#include "services/ScoreFeedback.h"

namespace sf {
namespace {

using test::SettingsGame;

TEST(HitPointSpacing, TheYoungerOfTwoCrowdedBallsGivesWayUntilThereIsRoom) {
  auto dir = SettingsGame::NewSaveDir("hit-points");
  SettingsGame g(dir);
  g.Decline();
  Scene& scene = g.engine().GetScene();
  GameObject* level = scene.FindPath("Levels/LevelPochinko");
  const GameObject* ball = scene.FindTemplate("Ball");
  ASSERT_TRUE(level && ball);
  // Shrunk balls: their labels keep a readable floor, so they are wider than the balls
  // and run into each other before the balls touch. Placed anew before each step, above
  // the course's pegs.
  Vec3 at = level->WorldPosition();
  auto place = [&](float dx) {
    GameObject& b = scene.Instantiate(*ball, {at.x + dx, at.y + 6.6f, 0}, level, 0);
    b.SetLocalScale({0.3f, 0.3f, 1});
    return b.Handle();
  };
  ObjectHandle older = place(-2), younger = place(2);
  g.engine().GetScene().StartPending();
  auto label = [&](ObjectHandle h) -> TextLabel& {
    return *scene.Get(h)->FindChild("Canvas")->FindChild("HP")->GetComponent<TextLabel>();
  };
  auto moveTo = [&](ObjectHandle h, float dx) {
    scene.Get(h)->SetWorldPosition({at.x + dx, at.y + 6.6f, 0});
    g.engine().RunSteps(1);
  };
  struct Case {
    float olderAt, youngerAt;
    bool youngerShown;
  } cases[] = {{-2, 2, true}, {0, 0.2f, false}, {0, 0.35f, false}, {0, 1.5f, true}, {0.2f, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "older at " << c.olderAt << ", younger at " << c.youngerAt);
    moveTo(older, c.olderAt);
    moveTo(younger, c.youngerAt);
    EXPECT_TRUE(label(older).visible);
    EXPECT_EQ(label(younger).visible, c.youngerShown);
  }

  // A ball passing over a spot's price gives way to it, and shows again past it.
  Vec3 spot = scene.FindPath("Levels/LevelPochinko/Spots/WeaponSpot1/WeaponUnused")->WorldPosition();
  moveTo(older, -4);
  scene.Get(younger)->SetWorldPosition(spot);
  g.engine().RunSteps(1);
  EXPECT_FALSE(label(younger).visible);
  scene.Get(younger)->SetWorldPosition({spot.x, spot.y + 1.2f, 0});
  g.engine().RunSteps(1);
  EXPECT_TRUE(label(younger).visible);

  // And to a payout figure floating where it stands.
  Vec3 here = scene.Get(younger)->WorldPosition();
  g.engine().GetScene().Find("ScoreFeedback")->GetComponent<ScoreFeedback>()->ShowMoney(150, {here.x, here.y},
                                                                                         Color::White());
  g.engine().RunSteps(1);
  EXPECT_FALSE(label(younger).visible);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sf
