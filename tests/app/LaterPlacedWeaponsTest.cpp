// A weapon placed after upgrades were bought takes its kind's levels when it starts,
// and so do the parts that read a level themselves when they start (bees, pentagrams,
// grenades, poisonings and infections): every kind of the shipped game, bought through
// the shop's own purchase.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "core/GameSettings.h"
#include "core/MoneySystem.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "progression/WeaponUpgrades.h"
#include "weapons/Affliction.h"
#include "weapons/Bee.h"
#include "weapons/Cannon.h"
#include "weapons/DarkMagic.h"
#include "weapons/Flamethrower.h"
#include "weapons/Flames.h"
#include "weapons/Gas.h"
#include "weapons/Grenade.h"
#include "weapons/Grenades.h"
#include "weapons/Gun.h"
#include "weapons/Hive.h"
#include "weapons/Laser.h"
#include "weapons/Lightning.h"
#include "weapons/Minigun.h"
#include "weapons/Pentagram.h"
#include "weapons/Poison.h"
#include "weapons/Poisoned.h"
#include "weapons/Pump.h"
#include "weapons/Saw.h"
#include "weapons/Shocker.h"
#include "weapons/Shotgun.h"
#include "weapons/Sniper.h"
#include "weapons/Spikes.h"
#include "weapons/Virus.h"
#include "weapons/Virused.h"

namespace sf {
namespace {

using Values = std::array<float, 3>;

/// What a probe sees: the scene, the weapon just placed and the tuning record.
struct Placed {
  // The probes add objects of their own here, and these stay in the scene for the kinds tested
  // after them.
  Scene& scene;
  GameObject& weapon;
  // Base figures that probes subtract or compare against, such as hiveLifeTime; its address is
  // also handed to each affliction.
  const GameSettings& settings;

  // T must be a component on the placed weapon itself, because the pointer is dereferenced without
  // a check.
  template <class T>
  T& Get() { return *weapon.GetComponent<T>(); }
  /// A clone of the template `part`, started (as a child of `parent` when given).
  GameObject& Start(ObjectHandle part, GameObject* parent = nullptr) {
    // The handle has to resolve to a template, as the result of Get is dereferenced directly.
    GameObject& o = scene.Instantiate(*scene.Get(part), {0, 500, 0}, parent);
    // The part reads its level when it starts, so without this the caller would see its fields
    // before any upgrade reached them.
    scene.StartPending();
    return o;
  }
  /// A bare object to carry an affliction, which starts at once.
  template <class Kind>
  Kind& Afflicted(ObjectHandle effect) {
    GameObject& carrier = scene.CreateObject("Carrier");
    carrier.SetLocalPosition({0, 500, 0});
    // The affliction is put on the carrier rather than on the weapon, so the levels must reach it
    // without the weapon's own fields being read.
    Affliction::Afflict<Kind>(carrier, effect, &settings);
    scene.StartPending();
    return *carrier.GetComponent<Kind>();
  }
};

// One row per weapon kind: how to read back its three upgraded values and what they must be.
struct KindCase {
  // Passed to the purchase calls and used as the index into the level arrays.
  int32_t id;
  // Must match the template's name in the scene, since the test looks the weapon up by it.
  const char* kind;
  /// The three values the kind's tracks 1, 2 and 3 set.
  Values (*probe)(Placed&);
  /// Those values at levels 1, 2 and 3: the level times the track's step.
  Values expected;
};

const KindCase kCases[] = {
    {0, "Laser", [](Placed& p) -> Values {
       auto& l = p.Get<Laser>();
       return {l.DPSIncrease, l.rangeIncrease, float(l.targetCount)};
     }, {0.5f, 0.2f, 4}},  // targets: level + 1
    {1, "Gas", [](Placed& p) -> Values {
       auto& g = p.Get<Gas>();
       return {g.DPSIncrease, g.rangeIncrease, g.damageBoost};
     }, {0.5f, 0.2f, 3}},
    {2, "Gun", [](Placed& p) -> Values {
       auto& g = p.Get<Gun>();
       return {g.damageIncrease, g.rangeIncrease, g.speedIncrease};
     }, {1, 0.2f, 0.15f}},
    {3, "Flamethrower", [](Placed& p) -> Values {
       auto& f = p.Get<Flamethrower>();
       Flames* flame = f.Flame();
       // Returning zeros makes all three comparisons fail for a missing flame instead of crashing
       // the test.
       if (!flame) return {};
       EXPECT_FLOAT_EQ(f.rangeIncrease, flame->rangeIncrease) << "the range belongs to both";
       return {flame->DPSIncrease, flame->rangeIncrease, flame->areaIncrease};
     }, {0.8f, 0.2f, 0.3f}},
    {4, "Hive", [](Placed& p) -> Values {
       auto& h = p.Get<Hive>();
       Bee& bee = *p.Start(h.bee).GetComponent<Bee>();
       // The bee holds only its total life time, so the base is subtracted to leave the bought
       // part: 3 levels x 0.5 = 1.5.
       return {h.DPSIncrease, h.speedIncrease, bee.lifeTime - p.settings.hiveLifeTime};
     }, {0.5f, 1.0f, 1.5f}},
    {5, "Cannon", [](Placed& p) -> Values {
       auto& c = p.Get<Cannon>();
       return {c.damageIncrease, c.rangeIncrease, c.speedIncrease};
     }, {2, 0.4f, 0.3f}},
    {6, "Lightning", [](Placed& p) -> Values {
       auto& l = p.Get<Lightning>();
       return {l.damageIncrease, l.rangeIncrease, l.speedIncrease};
     }, {0.7f, 0.2f, 0.15f}},
    {7, "Spikes", [](Placed& p) -> Values {
       auto& s = p.Get<Spikes>();
       // The base count must stay as tuned; the extra spikes are held apart in spikeIncrease, 2
       // levels x 2 = 4.
       EXPECT_EQ(s.spikeCount, p.settings.spikesCount);
       return {s.damageIncrease, s.spikeIncrease, s.speedIncrease};
     }, {0.5f, 4, 0.6f}},
    {8, "Poison", [](Placed& p) -> Values {
       // The weapon supplies just the effect handle; the upgraded values are read from the
       // affliction.
       auto& a = p.Afflicted<Poisoned>(p.Get<Poison>().poisonPS);
       return {a.damageIncrease, a.timeIncrease, a.damageBoost};
     }, {1, 1.0f, 3}},
    {9, "DarkMagic", [](Placed& p) -> Values {
       auto& m = p.Get<DarkMagic>();
       Pentagram& pentagram = *p.Start(m.pentagram).GetComponent<Pentagram>();
       return {m.damageIncrease, pentagram.timeIncrese, pentagram.rangeIncrease};
     }, {0.5f, 1.0f, 0.3f}},
    {10, "Saw", [](Placed& p) -> Values {
       auto& s = p.Get<Saw>();
       return {s.DPSIncrease, s.rangeIncrease, s.damageBoost};
     }, {0.5f, 0.2f, 3}},
    {11, "Sniper", [](Placed& p) -> Values {
       auto& s = p.Get<Sniper>();
       return {s.damageIncrease, s.speedIncrease, s.critChance};
     }, {1, 0.4f, 0.15f}},
    {12, "Shocker", [](Placed& p) -> Values {
       auto& s = p.Get<Shocker>();
       return {s.damageIncrease, s.speedIncrese, s.rangeIncrease};
     }, {0.5f, 0.2f, 0.6f}},
    {13, "Shotgun", [](Placed& p) -> Values {
       auto& s = p.Get<Shotgun>();
       // Unlike the spikes, the bullet count already includes the three bought bullets.
       EXPECT_EQ(s.bulletCount, p.settings.shotgunBulletCount + 3);
       return {s.damageIncrease, s.speedIncrease, float(s.bulletIncrease)};
     }, {0.2f, 0.4f, 3}},
    {14, "Grenades", [](Placed& p) -> Values {
       auto& g = p.Get<Grenades>();
       // Started as a child of the weapon, where the bee and the pentagram are started without a
       // parent.
       Grenade& grenade = *p.Start(g.grenade, &p.weapon).GetComponent<Grenade>();
       return {g.damageIncrease, g.speedIncrease, grenade.rangeIncrease};
     }, {1, 1.0f, 0.3f}},
    {15, "Pump", [](Placed& p) -> Values {
       auto& s = p.Get<Pump>();
       return {s.DPSIncrease, s.damageBoost, s.timeIncrease};
     }, {0.7f, 1.4f, 1.5f}},
    {16, "Minigun", [](Placed& p) -> Values {
       auto& m = p.Get<Minigun>();
       return {m.damageIncrease, m.rangeIncrease, m.speedIncrease};
     }, {0.1f, 0.4f, 0.06f}},
    {17, "Virus", [](Placed& p) -> Values {
       auto& a = p.Afflicted<Virused>(p.Get<Virus>().virusPS);
       // Here track 2 is the boost and track 3 the time, the reverse of Poison.
       return {a.damageIncrease, a.damageBoost, a.timeIncrease};
     }, {0.5f, 2, 3}},
};

TEST(LaterPlacedWeapons, EveryKindTakesTheLevelsBoughtBeforeItWasPlaced) {
  // A kind added to the game without a row here stops the test at once.
  ASSERT_EQ(std::size(kCases), size_t(kWeaponCount));
  GameSession::Config c;
  c.dataDir = SHRINKFALL_DATA_DIR;
  c.seed = 1;
  GameSession session(c);
  Engine& engine = session.GetEngine();
  Scene& scene = engine.GetScene();
  engine.RunSteps(1);
  // Enough money that no purchase below should fail for want of it.
  scene.Find("MoneySystem")->GetComponent<MoneySystem>()->AddMoney(1e15, false);
  WeaponUpgrades& upgrades = *scene.Find("UISystem")->GetComponent<WeaponUpgrades>();
  // Levels 1, 2 and 3 of every kind's tracks, bought as the buy buttons do.
  for (int32_t id = 0; id < kWeaponCount; ++id) {
    // Each track gets a different level, so a weapon that reads the wrong track's level shows a
    // wrong value.
    upgrades.BuyUpgrade1(id);
    for (int i = 0; i < 2; ++i) upgrades.BuyUpgrade2(id);
    for (int i = 0; i < 3; ++i) upgrades.BuyUpgrade3(id);
  }
  for (const KindCase& k : kCases) {
    SCOPED_TRACE(k.kind);
    // Confirms the third track's purchases went through, so that a mismatch below points at the
    // weapon's start and not at the shop.
    ASSERT_EQ(upgrades.upgrade3Levels[size_t(k.id)], 3);
    const GameObject* t = scene.FindTemplate(k.kind);
    ASSERT_NE(t, nullptr);
    // Weapons of earlier rows stay in the scene, so each stands 10 units further along x: Sniper,
    // id 11, is at x = 110.
    GameObject& weapon = scene.Instantiate(*t, {float(k.id) * 10, 500, 0});
    // Has to come after the purchases and before the probe, as the weapon takes its levels on
    // starting.
    scene.StartPending();
    Placed placed{scene, weapon, session.Settings()};
    // A probe may start further parts and make checks of its own; the trace above names the kind
    // if one fails.
    Values got = k.probe(placed);
    for (size_t track = 0; track < 3; ++track)
      EXPECT_NEAR(got[track], k.expected[track], 1e-5) << "track " << track + 1;
  }
}

}  // namespace
}  // namespace sf
