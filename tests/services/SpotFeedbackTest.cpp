/*
 * Taps weapon spots and checks the answer drawn there: a green ring with sparks for a purchase, a
 * shaking red ring for a refusal, and a payout figure for a sale. Tapping picks the laser first,
 * so that a tap on a free spot is an attempt to buy. Rings reads the visible sprites from the
 * scene, while spots() and figures() give the components for their own counts. Rings and figures
 * live only a short time, so the order of taps and waits matters.
 */
#include "services/SpotFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/SpriteRenderer.h"
#include "services/ScoreFeedback.h"
#include "progression/PlayFixture.h"

namespace sf::test {
namespace {

struct Tapping : PlayWorld {
  Tapping() { PickLaser(); }
  SpotFeedback& spots() { return Get<SpotFeedback>("SpotFeedback"); }
  ScoreFeedback& figures() { return Get<ScoreFeedback>("ScoreFeedback"); }
  /// The ring sprites drawn now, with where they stand.
  std::vector<std::pair<const SpriteRenderer*, Vec2>> Rings() {
    // Hidden children are left out because the rings are pooled: one that has finished stays under
    // the object, invisible, until it is used again.
    std::vector<std::pair<const SpriteRenderer*, Vec2>> out;
    for (ObjectHandle h : At("SpotFeedback").Children())
      if (GameObject* o = scene().Get(h))
        if (auto* s = o->GetComponent<SpriteRenderer>(); s && s->visible) out.push_back({s, o->WorldPosition().XY()});
    return out;
  }
};

TEST(SpotFeedback, APurchaseFlashesABrightRingWithSparksOnItsSpot) {
  Tapping w;
  Vec2 spot = w.Spot(PlayWorld::kLeft).WorldPosition().XY();
  w.TapSpot(PlayWorld::kLeft);
  ASSERT_NE(w.WeaponOn(PlayWorld::kLeft), nullptr);
  auto rings = w.Rings();
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_NEAR(rings[0].second.x, spot.x, 1e-4f);
  EXPECT_NEAR(rings[0].second.y, spot.y, 1e-4f);
  EXPECT_GT(rings[0].first->color.g, rings[0].first->color.r) << "a green flash";
  EXPECT_GT(w.spots().SparkCount(), 0u);
  w.Wait(0.5);
  EXPECT_TRUE(w.Rings().empty()) << "over within half a second";
  EXPECT_EQ(w.spots().SparkCount(), 0u);
}

TEST(SpotFeedback, ASpotThePlayerCannotPayForShakesRedAndBuysNothing) {
  Tapping w;
  // Spending the whole balance makes whatever the spot costs too dear, without the test knowing
  // the price.
  w.money().SpendMoney(w.money().GetMoneyAmount());
  Vec2 spot = w.Spot(PlayWorld::kLeft).WorldPosition().XY();
  w.TapSpot(PlayWorld::kLeft);
  EXPECT_EQ(w.WeaponOn(PlayWorld::kLeft), nullptr);
  EXPECT_EQ(w.Spot(PlayWorld::kLeft).WorldPosition().XY().x, spot.x) << "the spot itself never moves";
  ASSERT_EQ(w.Rings().size(), 1u);
  EXPECT_GT(w.Rings()[0].first->color.r, 0.9f) << "a red flash";
  EXPECT_LT(w.Rings()[0].first->color.g, 0.5f);
  float farthest = 0;
  // A shaking ring also passes through its centre, so a single look could find it there. Fifteen
  // looks 0.02 s apart cover 0.3 s and keep the largest offset; looks after the ring has gone are
  // skipped.
  for (int i = 0; i < 15; ++i) {
    w.Wait(0.02);
    if (!w.Rings().empty()) farthest = std::max(farthest, std::abs(w.Rings()[0].second.x - spot.x));
  }
  EXPECT_GT(farthest, 0.02f) << "the ring shakes";
  EXPECT_EQ(w.spots().SparkCount(), 0u) << "no sparks for a refusal";
}

// A spot whose ring widened into a tag for a long price: the red ring goes round the
// tag, wider than it, not through it.
TEST(SpotFeedback, TheRefusalRingGoesRoundAWidePriceTag) {
  Tapping w;
  w.money().SpendMoney(w.money().GetMoneyAmount());
  PicturePart tag;
  tag.shape = SpriteShape::RoundedBox;
  tag.size = {2.0f, 0.64f};
  // Half the height of 0.64, so the ends of the tag are full half circles.
  tag.cornerRadius = 0.32f;
  // The tag must be in place before the tap, as the ring is measured right after it.
  w.Spot(PlayWorld::kLeft).GetComponent<SpriteRenderer>()->picture = Picture::Single(tag);
  w.TapSpot(PlayWorld::kLeft);
  ASSERT_EQ(w.Rings().size(), 1u);
  const SpriteRenderer& ring = *w.Rings()[0].first;
  // A ring can be wide through its picture or through the scale of its object, so only the product
  // of the two is the size on screen.
  Vec2 drawn = ring.picture.GetBounds().Size(), scale = ring.Object().LossyScale();
  EXPECT_GT(drawn.x * scale.x, tag.size.x);
  EXPECT_GT(drawn.y * scale.y, tag.size.y);
}

TEST(SpotFeedback, RepeatedTapsNeverGrowThePool) {
  Tapping w;
  w.money().SpendMoney(w.money().GetMoneyAmount());
  // No time passes between the taps except what a tap itself takes, so ten refusals compete for
  // three rings.
  for (int i = 0; i < 10; ++i) w.TapSpot(PlayWorld::kRight);
  EXPECT_EQ(w.spots().PoolCapacity(), 3u);
  EXPECT_LE(w.spots().ActiveCount(), 3);
}

TEST(SpotFeedback, ASaleShowsItsRefundOverTheSoldWeapon) {
  Tapping w;
  w.TapSpot(PlayWorld::kLeft);
  w.money().AddMoney(100, false);
  // Read now, because the weapon is gone once it is sold.
  Vec2 at = w.WeaponOn(PlayWorld::kLeft)->WorldPosition().XY();
  w.TapWeaponOn(PlayWorld::kLeft);
  w.Wait(0.6);
  // The second tap makes the sale, so the balance is read just before it and the difference is the
  // refund alone.
  double before = w.money().GetMoneyAmount();
  w.TapWeaponOn(PlayWorld::kLeft);
  ASSERT_EQ(w.WeaponOn(PlayWorld::kLeft), nullptr);
  double refund = w.money().GetMoneyAmount() - before;
  ASSERT_EQ(w.figures().ActiveCount(), 1);
  // With a price of 7 this is 7 / 1.5 x 0.5 = 2.333, which the label shows as "+$2.33". The sale's
  // figure is filed under key 0.
  EXPECT_NEAR(w.figures().ValueUnder(0), 7 / 1.5 * 0.5, 1e-9) << "a third of the price";
  EXPECT_NEAR(refund, 7 / 1.5 * 0.5, 1e-9);
  for (ObjectHandle h : w.At("ScoreFeedback").Children()) {
    GameObject* o = w.scene().Get(h);
    auto* label = o ? o->GetComponent<TextLabel>() : nullptr;
    if (!label || !label->visible) continue;
    EXPECT_EQ(label->text, "+$2.33");
    EXPECT_NEAR(o->WorldPosition().x, at.x, 1e-4f);
  }
}

}  // namespace
}  // namespace sf::test
