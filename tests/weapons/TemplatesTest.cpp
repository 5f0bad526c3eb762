/*
 * Loads the weapon templates through the real scene loader and checks first their structure, such
 * as layers, tags, colliders and child parts, then their effect on a falling ball. Each test, and
 * each kind in the looped tests, gets a fresh ShippedWorld, so damage totals and placed weapons do
 * not carry over. Templates can be read as soon as the world is built, but values that a weapon
 * sets on itself are read from a placed instance after at least one engine step.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "WeaponTestSupport.h"
#include "core/Catalogue.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/BallDetection.h"
#include "weapons/Bee.h"
#include "weapons/Bolt.h"
#include "weapons/DarkMagic.h"
#include "weapons/Flamethrower.h"
#include "weapons/Flames.h"
#include "weapons/Gas.h"
#include "weapons/Gun.h"
#include "weapons/Hive.h"
#include "weapons/HomingBullet.h"
#include "weapons/Laser.h"
#include "weapons/Lightning.h"
#include "weapons/Pentagram.h"
#include "weapons/Saw.h"
#include "weapons/Shocker.h"

using namespace sf;
using namespace sf::test;
using nlohmann::json;

// The shipped weapon templates, loaded with the shipped tuning record into a scene of
// their own with gravity, a ball template and the upgrade record.
namespace {

struct ShippedKind {
  const char* name;
  // Index into kWeaponTags and WeaponUpgrades::weaponDamages, so it must be the weapon id and not
  // the row in the table below: Saw sits in row 7 but has id 10.
  int id;
  /// The tuning value the radius is set to; null for the kinds that keep their
  /// template's radius.
  float GameSettings::*range;
  /// Whether a ball dropped onto it is hit on its way down: a dark magic pentagram
  /// lands up to a unit off its ball, which has fallen on by then.
  bool hitsAFallingBall = true;
};

constexpr ShippedKind kKinds[] = {
    {"Laser", 0, &GameSettings::laserRange},
    {"Gas", 1, &GameSettings::gasRange},
    {"Gun", 2, &GameSettings::gunRange},
    {"Flamethrower", 3, &GameSettings::flamethrowerRange},
    {"Hive", 4, nullptr},
    {"Lightning", 6, &GameSettings::lightningRange},
    {"DarkMagic", 9, nullptr, false},
    {"Saw", 10, &GameSettings::sawRange},
    {"Shocker", 12, &GameSettings::shockerRange},
};

struct ShippedWorld {
  ShippedWorld() : settings(LoadGameSettings(std::string(SHRINKFALL_DATA_DIR) + "/settings.json")) {
    // Done before the scene loads, so the settings are already there for the components the load
    // creates.
    engine.Provide<const GameSettings>(&settings);
    json templates = json::array();
    // Hive, DarkMagic and Lightning hold handles to templates of this same scene, so Bee,
    // Pentagram and LightningBolt have to be in the list with them.
    for (const char* f : {"Gun", "GunBullet", "Laser", "Gas", "Flamethrower", "Saw", "Hive", "Bee", "DarkMagic",
                          "Pentagram", "Lightning", "LightningBolt", "Shocker"})
      templates.push_back({{"include", std::string("weapons/") + f + ".json"}});
    templates.push_back(json::parse(R"({"name": "Ball", "tag": "Ball", "layer": "Ball", "components": [
        {"type": "RigidBody"}, {"type": "CircleCollider", "radius": 0.25, "restitution": 0.3}]})"));
    // In nlohmann::json a braced list whose elements are all pairs starting with a string becomes
    // an object. The ignore list is therefore built with json::array: plain braces would give an
    // object with the key Ball instead of a list of layer pairs.
    json scene = {
        {"physics", {{"gravity", {0, -9.81}},
                     {"layers", {"Default", "Ball", "Weapon", "WeaponSpot", "Obstacle", "Trigger", "Projectile"}},
                     {"ignore", json::array({json::array({"Ball", "Ball"})})}}},
        {"templates", templates},
        {"objects", {{{"name", "UISystem"}, {"components", {{{"type", "WeaponUpgrades"}}}}}}}};
    ComponentRegistry r = WeaponTestRegistry();
    SceneLoader(engine, r).LoadJson(scene, "shipped templates", SHRINKFALL_DATA_DIR);
  }
  // Members are built in declaration order and destroyed in reverse, so with settings ahead of
  // engine the pointer given to Provide stays valid for the engine's whole life.
  GameSettings settings;
  Engine engine;
  Scene& GetScene() { return engine.GetScene(); }
  // The name must be one of the templates loaded above, because the lookup result is dereferenced
  // directly.
  GameObject& Place(const char* kind) { return GetScene().Instantiate(*GetScene().FindTemplate(kind), {0, 0, 0}); }
  WeaponUpgrades& Upgrades() { return *GetScene().Find("UISystem")->GetComponent<WeaponUpgrades>(); }
};

// Looks only at the object's own components, so the trigger on the BallCheck child cannot count as
// a body. The cast to the Collider base accepts a collider of any shape.
bool HasSolidCollider(const GameObject& o) {
  for (auto& c : o.Components())
    if (auto* col = dynamic_cast<const Collider*>(c.get()); col && !col->isTrigger) return true;
  return false;
}

}  // namespace

TEST(ShippedTemplates, EveryKindFollowsTheWeaponLayout) {
  for (const ShippedKind& k : kKinds) {
    SCOPED_TRACE(k.name);
    ShippedWorld w;
    const GameObject* t = w.GetScene().FindTemplate(k.name);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(w.engine.Physics().LayerName(t->Layer()), "Weapon");
    EXPECT_EQ(t->Tag(), kWeaponTags[size_t(k.id)]);
    EXPECT_TRUE(HasSolidCollider(*t)) << "a tap finds the weapon by its body";
    EXPECT_NE(t->GetComponent<SpriteRenderer>(), nullptr);
    const GameObject* check = t->FindChild("BallCheck");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(w.engine.Physics().LayerName(check->Layer()), "Trigger");
    // The trigger child repeats the weapon's tag, so a search by tag finds both objects, and code
    // that acts once per weapon must not count the child as a second one.
    EXPECT_EQ(check->Tag(), t->Tag());
    ASSERT_NE(check->GetComponent<CircleCollider>(), nullptr);
    EXPECT_TRUE(check->GetComponent<CircleCollider>()->isTrigger);
    EXPECT_NE(check->GetComponent<BallDetection>(), nullptr);
    const GameObject* display = t->FindChild("Radius");
    ASSERT_NE(display, nullptr);
    ASSERT_NE(display->GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_FALSE(display->GetComponent<SpriteRenderer>()->visible) << "shown only while marked for selling";

    // Read from the template before anything is placed: for kinds with a null range the placed
    // weapon must still have this radius after it has started.
    float templateRadius = check->GetComponent<CircleCollider>()->Radius();
    GameObject& placed = w.Place(k.name);
    // One step lets the weapon start, which is when it applies its tuned reach to the trigger and
    // the display.
    w.engine.RunSteps(1);
    float range = k.range ? w.settings.*k.range : templateRadius;
    EXPECT_FLOAT_EQ(placed.FindChild("BallCheck")->GetComponent<CircleCollider>()->Radius(), range);
    // The display's scale is the radius itself, with z left at 1: a reach of 2 gives (2, 2, 1).
    EXPECT_EQ(placed.FindChild("Radius")->LocalScale(), Vec3(range, range, 1));
  }
}

TEST(ShippedTemplates, KindPartsAreInPlace) {
  ShippedWorld w;
  // No ball is in this world, so what is read after the step is each weapon at rest, with beams,
  // cloud, flame and blade all idle.
  GameObject& laser = w.Place("Laser");
  GameObject& gas = w.Place("Gas");
  GameObject& thrower = w.Place("Flamethrower");
  GameObject& saw = w.Place("Saw");
  w.engine.RunSteps(1);

  EXPECT_GE(laser.GetComponent<Laser>()->lasers.size(), 4u) << "one beam more than the highest targets level";
  EXPECT_EQ(laser.GetComponent<Laser>()->ShownBeams(), 0);

  ParticleSystem* cloud = gas.GetComponent<Gas>()->Cloud();
  ASSERT_NE(cloud, nullptr);
  EXPECT_TRUE(cloud->looping);
  EXPECT_FALSE(cloud->IsPlaying());
  EXPECT_FLOAT_EQ(cloud->startLifetime, w.settings.gasRange);

  GameObject* flame = thrower.FindChild("Flame");
  ASSERT_NE(flame, nullptr);
  ASSERT_NE(flame->GetComponent<Flames>(), nullptr);
  ASSERT_NE(flame->GetComponent<CapsuleCollider>(), nullptr);
  EXPECT_TRUE(flame->GetComponent<CapsuleCollider>()->isTrigger);
  ASSERT_NE(flame->GetComponent<ParticleSystem>(), nullptr);
  EXPECT_FALSE(flame->GetComponent<ParticleSystem>()->IsPlaying());

  EXPECT_FALSE(saw.GetComponent<Saw>()->BladeShown());
  EXPECT_FLOAT_EQ(saw.FindChild("Blade")->LocalScale().x, 0.8f * w.settings.sawRange);

  const GameObject* bullet = w.GetScene().FindTemplate("GunBullet");
  ASSERT_NE(bullet, nullptr);
  EXPECT_NE(bullet->GetComponent<HomingBullet>(), nullptr);
  EXPECT_EQ(bullet->GetComponent<Collider>(), nullptr) << "bullets fly through everything";
}

// The summoning kinds name their summon templates, the lightning its bolt, and the
// shocker carries its hidden shock wave; the summons and the bolt have what they need.
TEST(ShippedTemplates, SummonBoltAndShockPartsAreInPlace) {
  ShippedWorld w;
  Scene& scene = w.GetScene();
  GameObject& hive = w.Place("Hive");
  GameObject& magic = w.Place("DarkMagic");
  GameObject& lightning = w.Place("Lightning");
  GameObject& shocker = w.Place("Shocker");
  w.engine.RunSteps(1);
  auto layerOf = [&](const GameObject& o) { return w.engine.Physics().LayerName(o.Layer()); };

  const GameObject* bee = scene.Get(hive.GetComponent<Hive>()->bee);
  ASSERT_NE(bee, nullptr);
  // Comparing pointers proves that the handle leads to the scene's own template, not to a copy of
  // it.
  EXPECT_EQ(bee, scene.FindTemplate("Bee"));
  EXPECT_NE(bee->GetComponent<Bee>(), nullptr);
  EXPECT_NE(bee->GetComponent<SpriteRenderer>(), nullptr);
  EXPECT_EQ(bee->GetComponent<Collider>(), nullptr) << "a bee flies to its ball and touches nothing";

  const GameObject* pentagram = scene.Get(magic.GetComponent<DarkMagic>()->pentagram);
  ASSERT_NE(pentagram, nullptr);
  EXPECT_EQ(pentagram, scene.FindTemplate("Pentagram"));
  EXPECT_NE(pentagram->GetComponent<Pentagram>(), nullptr);
  EXPECT_NE(pentagram->GetComponent<SpriteRenderer>(), nullptr);
  EXPECT_EQ(layerOf(*pentagram), "Trigger");
  ASSERT_NE(pentagram->GetComponent<CircleCollider>(), nullptr);
  EXPECT_TRUE(pentagram->GetComponent<CircleCollider>()->isTrigger) << "its area finds the balls it drains";

  const GameObject* bolt = scene.Get(lightning.GetComponent<Lightning>()->bolt);
  ASSERT_NE(bolt, nullptr);
  EXPECT_EQ(bolt, scene.FindTemplate("LightningBolt"));
  EXPECT_NE(bolt->GetComponent<Bolt>(), nullptr);
  ASSERT_NE(bolt->GetComponent<LineRenderer>(), nullptr);
  EXPECT_TRUE(bolt->GetComponent<LineRenderer>()->useWorldSpace);
  EXPECT_EQ(bolt->GetComponent<Collider>(), nullptr);

  const GameObject* shock = shocker.FindChild("Shock");
  ASSERT_NE(shock, nullptr);
  EXPECT_NE(shock->GetComponent<SpriteRenderer>(), nullptr);
  EXPECT_FALSE(shocker.GetComponent<Shocker>()->ShockShown()) << "shown only for a moment after a pulse";
  EXPECT_FLOAT_EQ(shock->LocalScale().x, 0.6f) << "0.6 at range level 0";
}

// A ball dropped onto each weapon bounces off its body inside its reach and comes away
// smaller, and the kind's damage total grows.
TEST(ShippedTemplates, EveryKindShrinksABallDroppedOnIt) {
  for (const ShippedKind& k : kKinds) {
    if (!k.hitsAFallingBall) continue;
    SCOPED_TRACE(k.name);
    ShippedWorld w;
    w.Place(k.name);
    // With a radius of 0.25 the ball's underside starts at 0.75. Free fall would cover about 11
    // units in the 1.5 s run below, so there is ample time to land and be hit.
    GameObject& ball = w.GetScene().Instantiate(*w.GetScene().FindTemplate("Ball"), {0.05f, 1.0f, 0});
    // The handle is kept because a ball destroyed during the run would leave the reference
    // dangling, while the handle can be looked up again and checked for null.
    ObjectHandle h = ball.Handle();
    w.engine.RunSeconds(1.5);
    GameObject* b = w.GetScene().Get(h);
    ASSERT_NE(b, nullptr);
    // A hundredth of scale equals one hit point, so both limits ask for the same thing: a ball
    // that starts at scale 1 must lose more than one point, and the kind's total must show it.
    EXPECT_LT(b->LocalScale().x, 0.99f);
    EXPECT_GT(w.Upgrades().weaponDamages[size_t(k.id)], 1.0);
  }
}
