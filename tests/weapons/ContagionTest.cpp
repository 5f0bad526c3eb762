// The poison and the virus: afflictions added to balls on contact, their timers, their
// drain, the spread from ball to ball, and the levels they read when they start.
#include <gtest/gtest.h>

#include "WeaponTestSupport.h"
#include "platform/physics/Physics.h"
#include "weapons/Poison.h"
#include "weapons/Poisoned.h"
#include "weapons/Virus.h"
#include "weapons/Virused.h"

using namespace sf;
using namespace sf::test;

namespace {

/// The contagion fixture: balls collide with each other there.
struct ContagionWorld : WeaponWorld {
  explicit ContagionWorld(GameSettings s = WeaponTestSettings()) : WeaponWorld(s, "contagion.json") {}

  /// Sends the ball at `target` and steps until it carries an affliction T (the step
  /// of the contact is the last one run), at most 60 steps.
  template <class T>
  T* TouchUntil(GameObject& ball, Vec2 target) {
    for (int i = 0; i < 60 && !ball.GetComponent<T>(); ++i) {
      Push(ball, target);
      Step();
    }
    return ball.GetComponent<T>();
  }
  /// Keeps the ball pressed against what lies towards `target` for n steps. A ball
  /// that shrinks at rest comes off what it rests on now and then (the contact ends and
  /// begins again in one step): tests of one long contact drain nothing.
  void Press(GameObject& ball, Vec2 target, int n) {
    for (int i = 0; i < n; ++i) {
      Push(ball, target);
      Step();
    }
  }
  static void Push(GameObject& ball, Vec2 target) {
    Vec2 d = target - ball.WorldPosition().XY();
    ball.GetComponent<RigidBody>()->SetVelocity(d * (1.0f / d.Length()));
  }
  /// Moves the ball far off and stops it: its contacts end within the next step.
  static void TakeAway(GameObject& ball, Vec2 to) {
    MoveTo(ball, to);
    ball.GetComponent<RigidBody>()->SetVelocity({0, 0});
  }
  template <class T>
  static int Count(const GameObject& ball) {
    int n = 0;
    for (auto& c : ball.Components()) n += dynamic_cast<T*>(c.get()) && !c->IsRemoved();
    return n;
  }
  size_t ChildCount(const GameObject& ball) { return ball.Children().size(); }
};

constexpr float kStep = 0.02f;

/// Afflictions that drain nothing, so that pressed balls keep one unbroken contact.
GameSettings NoDrain() {
  GameSettings s = WeaponTestSettings();
  s.poisonDPS = 0;
  s.virusDamage = 0;
  return s;
}
constexpr float kRate = 10 / 10000.0f;  // rate 10 with no boost: scale per step

}  // namespace

// Touched once: poisoned at once; when the contact ends the timer restarts from the full
// 3 s, which runs out at 0 or less: the 0.02 s steps summed in single precision fall a
// few ulps short of 3 s after 150 steps, so the poisoning and its effect go in the
// 151st step, after 151 drains.
TEST(Poison, PoisonsOnFirstTouchAndRestartsTheTimerWhenTheContactEnds) {
  ContagionWorld w;
  w.Place("Poison");
  GameObject& ball = w.AddBall({1.0f, 0});
  Poisoned* p = w.TouchUntil<Poisoned>(ball, {0, 0});
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->isDecaying);
  ContagionWorld::TakeAway(ball, {4, 0});
  w.Step();
  ASSERT_EQ(ball.GetComponent<Poisoned>(), p);
  EXPECT_TRUE(p->isDecaying);
  EXPECT_FLOAT_EQ(p->timeLeft, 3.0f) << "the end of the contact restarts the full time";
  ASSERT_EQ(w.ChildCount(ball), 1u) << "the effect clone hangs under the ball";
  float afterFirst = WeaponWorld::ScaleOf(ball);
  EXPECT_NEAR(afterFirst, 1.0f - kRate, 1e-6);
  w.Step(150);
  ASSERT_NE(ball.GetComponent<Poisoned>(), nullptr);
  EXPECT_GT(p->timeLeft, 0.0f);
  w.Step();
  EXPECT_EQ(ball.GetComponent<Poisoned>(), nullptr);
  EXPECT_EQ(w.ChildCount(ball), 0u);
  EXPECT_NEAR(WeaponWorld::ScaleOf(ball), afterFirst - 151 * kRate, 1e-5);
  EXPECT_NEAR(w.Damage(Poison::kWeaponId), 152 * 0.1, 1e-3);
  w.Step(10);
  EXPECT_NEAR(WeaponWorld::ScaleOf(ball), afterFirst - 151 * kRate, 1e-5);
}

// However many contacts a ball has with the weapon, it carries one poisoning; a later
// contact stops its timer for as long as it lasts.
TEST(Poison, OnePoisoningPerBallWhateverTheNumberOfContacts) {
  ContagionWorld w(NoDrain());
  w.Place("Poison");
  GameObject& ball = w.AddBall({1.0f, 0});
  ASSERT_NE(w.TouchUntil<Poisoned>(ball, {0, 0}), nullptr);
  for (int i = 0; i < 3; ++i) {
    ContagionWorld::TakeAway(ball, {0.7f, 0});
    w.Step(3);
    w.Press(ball, {0, 0}, 12);
  }
  EXPECT_EQ(ContagionWorld::Count<Poisoned>(ball), 1);
  Poisoned* p = ball.GetComponent<Poisoned>();
  EXPECT_FALSE(p->isDecaying) << "pressed against the weapon: the timer stands";
  float left = p->timeLeft;
  w.Press(ball, {0, 0}, 20);
  EXPECT_FLOAT_EQ(p->timeLeft, left);
  EXPECT_EQ(w.ChildCount(ball), 1u);
}

// A first contact longer than the whole poison time: the poisoning runs out during it,
// the end of the contact does nothing, and the next contact poisons the ball anew.
TEST(Poison, AFirstContactLongerThanThePoisonTimeEndsThePoisoningDuringIt) {
  ContagionWorld w(NoDrain());
  w.Place("Poison");
  GameObject& ball = w.AddBall({1.0f, 0});
  ASSERT_NE(w.TouchUntil<Poisoned>(ball, {0, 0}), nullptr);
  w.Press(ball, {0, 0}, 160);
  EXPECT_EQ(ball.GetComponent<Poisoned>(), nullptr);
  EXPECT_EQ(w.ChildCount(ball), 0u);
  ContagionWorld::TakeAway(ball, {0.7f, 0});
  w.Step(3);
  EXPECT_EQ(ball.GetComponent<Poisoned>(), nullptr) << "a contact end without a poisoning does nothing";
  Poisoned* again = w.TouchUntil<Poisoned>(ball, {0, 0});
  ASSERT_NE(again, nullptr);
  w.Step();
  EXPECT_TRUE(again->isDecaying);
  EXPECT_EQ(w.ChildCount(ball), 1u);
}

// The levels are read when each poisoning starts: a purchase after it does not change
// it, the next poisoning takes it.
TEST(Poison, LevelsAreReadWhenEachPoisoningStarts) {
  ContagionWorld w;
  w.Place("Poison");
  w.Upgrades().upgrade1Levels[Poison::kWeaponId] = 2;
  w.Upgrades().upgrade2Levels[Poison::kWeaponId] = 4;
  w.Upgrades().upgrade3Levels[Poison::kWeaponId] = 1;
  GameObject& first = w.AddBall({1.0f, 0});
  Poisoned* p = w.TouchUntil<Poisoned>(first, {0, 0});
  ASSERT_NE(p, nullptr);
  ContagionWorld::TakeAway(first, {4, 4});
  w.Step();
  EXPECT_FLOAT_EQ(p->damageIncrease, 2);
  EXPECT_FLOAT_EQ(p->timeIncrease, 2);
  EXPECT_FLOAT_EQ(p->damageBoost, 1);
  EXPECT_FLOAT_EQ(p->timeLeft, 5) << "3 s + 0.5 s per level of track 2";
  w.Upgrades().upgrade1Levels[Poison::kWeaponId] = 5;
  w.Step();
  EXPECT_FLOAT_EQ(p->damageIncrease, 2);
  GameObject& second = w.AddBall({-1.0f, 0});
  Poisoned* q = w.TouchUntil<Poisoned>(second, {0, 0});
  ASSERT_NE(q, nullptr);
  w.Step();
  EXPECT_FLOAT_EQ(q->damageIncrease, 5);
  EXPECT_FLOAT_EQ(p->damageIncrease, 2);
}

// The boosted rate: 10 + 2 + boost 1 x (1 - s) per step, below the floor too.
TEST(Poison, DrainsAtTheBoostedRateEvenBelowTheFloor) {
  ContagionWorld w;
  w.Place("Poison");
  w.Upgrades().upgrade1Levels[Poison::kWeaponId] = 2;
  w.Upgrades().upgrade3Levels[Poison::kWeaponId] = 1;
  GameObject& ball = w.AddBall({1.0f, 0}, 0.15f);
  ASSERT_NE(w.TouchUntil<Poisoned>(ball, {0, 0}), nullptr);
  ContagionWorld::TakeAway(ball, {4, 0});
  w.Step();
  float s = WeaponWorld::ScaleOf(ball);
  w.Step();
  EXPECT_NEAR(WeaponWorld::ScaleOf(ball), s - (12 + (1 - s)) / 10000.0f, 1e-6);
}

// Infected by the weapon, the first countdown runs from 4 s (no time bonus yet); it
// stands during the contact and restarts with the bonus when the contact ends.
TEST(Virus, InfectsOnTouchAndAddsTheTimeBonusOnlyWhenTheContactEnds) {
  ContagionWorld w;
  w.Place("Virus");
  w.Upgrades().upgrade3Levels[Virus::kWeaponId] = 2;
  GameObject& ball = w.AddBall({1.0f, 0});
  Virused* v = w.TouchUntil<Virused>(ball, {0, 0});
  ASSERT_NE(v, nullptr);
  EXPECT_FLOAT_EQ(v->timeLeft, 4.0f);
  w.Press(ball, {0, 0}, 5);
  EXPECT_FLOAT_EQ(v->timeIncrease, 2);
  EXPECT_LT(v->timeLeft, 4.0f);
  ContagionWorld::TakeAway(ball, {4, 0});
  w.Step();
  EXPECT_TRUE(v->isDecaying);
  EXPECT_FLOAT_EQ(v->timeLeft, 6.0f);
  EXPECT_EQ(w.ChildCount(ball), 1u);
}

// An infected ball infects a clean one it touches; the new infection counts down from
// the settings' 4 s at once and leaves the first ball's timer running.
TEST(Virus, SpreadsFromAnInfectedBallToACleanOneAndNotBack) {
  ContagionWorld w;
  w.Place("Virus");
  GameObject& a = w.AddBall({1.0f, 0});
  Virused* va = w.TouchUntil<Virused>(a, {0, 0});
  ASSERT_NE(va, nullptr);
  ContagionWorld::TakeAway(a, {5, 0});
  w.Step(2);
  ASSERT_TRUE(va->isDecaying);
  GameObject& b = w.AddBall({5, 0.7f});
  Virused* vb = w.TouchUntil<Virused>(b, {5, 0});
  ASSERT_NE(vb, nullptr);
  EXPECT_TRUE(va->isDecaying) << "the clean ball's new infection does not stop the first";
  float aLeft = va->timeLeft;
  w.Step();
  EXPECT_TRUE(vb->isDecaying);
  EXPECT_NEAR(vb->timeLeft, 4.0f - kStep, 1e-5);
  EXPECT_NEAR(va->timeLeft, aLeft - kStep, 1e-5);
  EXPECT_EQ(vb->effect, va->effect);
  EXPECT_EQ(w.ChildCount(b), 1u);
}

// Two infected balls that touch stop each other's timers; they stay stopped until the
// ball touches the weapon again and leaves it.
TEST(Virus, TwoInfectedBallsThatTouchKeepTheirInfections) {
  ContagionWorld w(NoDrain());
  w.Place("Virus");
  GameObject& a = w.AddBall({1.0f, 0});
  GameObject& b = w.AddBall({-1.0f, 0});
  Virused* va = w.TouchUntil<Virused>(a, {0, 0});
  Virused* vb = w.TouchUntil<Virused>(b, {0, 0});
  ASSERT_TRUE(va && vb);
  ContagionWorld::TakeAway(a, {5, 0});
  ContagionWorld::TakeAway(b, {5, 0.6f});
  w.Step();
  ASSERT_TRUE(va->isDecaying && vb->isDecaying);
  w.Press(b, {5, 0}, 8);
  EXPECT_FALSE(va->isDecaying);
  EXPECT_FALSE(vb->isDecaying);
  ContagionWorld::TakeAway(b, {-5, 0});
  w.Step(300);
  ASSERT_EQ(a.GetComponent<Virused>(), va) << "still infected after 6 s";
  ASSERT_EQ(b.GetComponent<Virused>(), vb);
  // Back to the weapon and away again: the timer runs once more.
  ContagionWorld::TakeAway(b, {-0.65f, 0});
  w.Press(b, {0, 0}, 8);
  ContagionWorld::TakeAway(b, {-5, 0});
  w.Step();
  EXPECT_TRUE(vb->isDecaying);
  EXPECT_FALSE(va->isDecaying);
}

// The virus passes only to bodies on the ball layer, and a contact end on a body that
// carries no infection does nothing.
TEST(Virus, PassesOnlyToBallsAndIgnoresContactEndsWithoutAnInfection) {
  ContagionWorld w;
  w.Place("Virus");
  GameObject& a = w.AddBall({1.0f, 0});
  ASSERT_NE(w.TouchUntil<Virused>(a, {0, 0}), nullptr);
  ContagionWorld::TakeAway(a, {5, 0});
  GameObject& crate = w.GetScene().Instantiate(*w.GetScene().FindTemplate("Crate"), {5, 0.6f, 0});
  w.Press(crate, {5, 0}, 15);
  ASSERT_LT((crate.WorldPosition().XY() - Vec2{5, 0}).Length(), 0.45f) << "the crate reached the ball";
  EXPECT_EQ(crate.GetComponent<Virused>(), nullptr);
  // A crate touching the weapon is infected (the weapon tests no layer); cured by hand,
  // its contact end then finds nothing to restart.
  GameObject& other = w.GetScene().Instantiate(*w.GetScene().FindTemplate("Crate"), {0, -1.0f, 0});
  Virused* vc = w.TouchUntil<Virused>(other, {0, 0});
  ASSERT_NE(vc, nullptr);
  vc->Remove();
  w.Step();
  ContagionWorld::TakeAway(other, {-5, -5});
  w.Step(3);
  EXPECT_EQ(other.GetComponent<Virused>(), nullptr);
}

// Levels read when the infection starts; those started later take a later purchase.
TEST(Virus, LevelsAreReadWhenEachInfectionStarts) {
  ContagionWorld w;
  w.Place("Virus");
  w.Upgrades().upgrade1Levels[Virus::kWeaponId] = 2;
  w.Upgrades().upgrade2Levels[Virus::kWeaponId] = 3;
  GameObject& a = w.AddBall({1.0f, 0});
  Virused* va = w.TouchUntil<Virused>(a, {0, 0});
  ASSERT_NE(va, nullptr);
  ContagionWorld::TakeAway(a, {5, 0});
  w.Step();
  EXPECT_FLOAT_EQ(va->damageIncrease, 2 * TrackStep(Virus::kWeaponId, 0));
  EXPECT_FLOAT_EQ(va->damageBoost, 3 * TrackStep(Virus::kWeaponId, 1));
  w.Upgrades().upgrade1Levels[Virus::kWeaponId] = 6;
  GameObject& b = w.AddBall({5, 1.0f});
  Virused* vb = w.TouchUntil<Virused>(b, {5, 0});
  ASSERT_NE(vb, nullptr);
  w.Step();
  EXPECT_FLOAT_EQ(vb->damageIncrease, 6 * TrackStep(Virus::kWeaponId, 0));
  EXPECT_FLOAT_EQ(va->damageIncrease, 2 * TrackStep(Virus::kWeaponId, 0));
}

// A removed ball takes its affliction and effect with it; selling the weapon cures none.
TEST(Virus, AfflictionsDieWithTheirBallsAndOutliveTheWeapon) {
  ContagionWorld w;
  GameObject& weapon = w.Place("Virus");
  GameObject& a = w.AddBall({1.0f, 0});
  ASSERT_NE(w.TouchUntil<Virused>(a, {0, 0}), nullptr);
  ContagionWorld::TakeAway(a, {5, 0});
  w.GetScene().Destroy(weapon);
  w.Step(10);
  ASSERT_NE(a.GetComponent<Virused>(), nullptr);
  ObjectHandle effect = a.GetComponent<Virused>()->curEffect;
  ASSERT_TRUE(w.GetScene().Exists(effect));
  size_t live = w.GetScene().LiveCount();
  w.GetScene().Destroy(a);
  w.Step();
  EXPECT_FALSE(w.GetScene().Exists(effect));
  EXPECT_EQ(w.GetScene().LiveCount(), live - 2);
}
