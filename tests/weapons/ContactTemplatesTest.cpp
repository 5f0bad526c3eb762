// The shipped poison, virus and pump templates: solid bodies on the weapon layer that
// balls falling onto them touch, the looks of the afflictions and of the hose.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "WeaponTestSupport.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/Poisoned.h"
#include "weapons/Pump.h"
#include "weapons/Virused.h"

using namespace sf;
using namespace sf::test;
using nlohmann::json;

namespace {

// Loads the real settings and weapon templates into a small scene with gravity, so a mistake in
// the shipped data fails these tests. Only the ball template and the upgrades object are written
// inline.
struct ShippedContactWorld {
  ShippedContactWorld() : settings(LoadGameSettings(std::string(SHRINKFALL_DATA_DIR) + "/settings.json")) {
    engine.Provide<const GameSettings>(&settings);
    json templates = json::array();
    for (const char* f : {"Poison", "PoisonEffect", "Virus", "VirusEffect", "Pump", "PumpHose"})
      templates.push_back({{"include", std::string("weapons/") + f + ".json"}});
    // The low restitution keeps the ball from bouncing far off the weapon it lands on.
    templates.push_back(json::parse(R"({"name": "Ball", "tag": "Ball", "layer": "Ball", "components": [
        {"type": "RigidBody"}, {"type": "CircleCollider", "radius": 0.25, "restitution": 0.05}]})"));
    json scene = {
        {"physics", {{"gravity", {0, -9.81}},
                     {"layers", {"Default", "Ball", "Weapon", "WeaponSpot", "Obstacle", "Trigger", "Projectile"}}}},
        {"templates", templates},
        {"objects", {{{"name", "UISystem"}, {"components", {{{"type", "WeaponUpgrades"}}}}}}}};
    ComponentRegistry r = WeaponTestRegistry();
    SceneLoader(engine, r).LoadJson(scene, "shipped contact templates", SHRINKFALL_DATA_DIR);
  }
  // Must stay declared before the engine, which is given its address: members are built in this
  // order and destroyed in reverse, so the settings outlive the engine.
  GameSettings settings;
  Engine engine;
  Scene& GetScene() { return engine.GetScene(); }
  // The kind must name a loaded template, since the lookup result is dereferenced directly.
  GameObject& Place(const char* kind) { return GetScene().Instantiate(*GetScene().FindTemplate(kind), {0, 0, 0}); }
  /// A ball dropped a little off the weapon's top, so that it glances off.
  GameObject& DropOnto() { return GetScene().Instantiate(*GetScene().FindTemplate("Ball"), {0.2f, 1.0f, 0}); }
};

}  // namespace

TEST(ShippedContactTemplates, PoisonAndVirusTintTheBallAndMarkItWithALoopingEffect) {
  for (const char* kind : {"Poison", "Virus"}) {
    SCOPED_TRACE(kind);
    // A new world for each kind keeps one weapon's affliction from reaching the other's ball.
    ShippedContactWorld w;
    const GameObject* t = w.GetScene().FindTemplate(kind);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(w.engine.Physics().LayerName(t->Layer()), "Weapon");
    EXPECT_NE(t->FindChild("Radius"), nullptr) << "shown while the weapon is marked for selling";
    w.Place(kind);
    GameObject& ball = w.DropOnto();
    // Falling one unit at 9.81 takes about 0.45 s, so one second leaves time for the contact and
    // the effect's start.
    w.engine.RunSeconds(1.0);
    // Without an affliction this yields an empty handle, so the missing effect is reported by the
    // assertion below instead of a null component being dereferenced.
    ObjectHandle effect = std::string(kind) == "Poison"
                              ? (ball.GetComponent<Poisoned>() ? ball.GetComponent<Poisoned>()->curEffect : ObjectHandle{})
                              : (ball.GetComponent<Virused>() ? ball.GetComponent<Virused>()->curEffect : ObjectHandle{});
    GameObject* e = w.GetScene().Get(effect);
    ASSERT_NE(e, nullptr) << "the falling ball touched the weapon and carries its effect";
    // As a child of the ball, the effect follows it while it moves.
    EXPECT_EQ(e->Parent(), &ball);
    auto* tint = e->GetComponent<SpriteRenderer>();
    ASSERT_NE(tint, nullptr);
    auto* puff = e->GetComponent<ParticleSystem>();
    ASSERT_NE(puff, nullptr);
    EXPECT_TRUE(puff->looping);
    EXPECT_TRUE(puff->IsPlaying());
  }
}

TEST(ShippedContactTemplates, ThePumpHooksAFallingBallWithAVisibleHose) {
  ShippedContactWorld w;
  GameObject& pumpObject = w.Place("Pump");
  EXPECT_EQ(pumpObject.Tag(), "WeaponPump");
  Pump& pump = *pumpObject.GetComponent<Pump>();
  GameObject& ball = w.DropOnto();
  w.engine.RunSeconds(1.0);
  // Asserted rather than expected, because the lines below index the first target and its hose.
  ASSERT_EQ(pump.targets.size(), 1u);
  EXPECT_EQ(pump.targets[0], ball.Handle());
  auto* line = w.GetScene().Get(pump.hoses[0])->GetComponent<LineRenderer>();
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->visible);
  // World-space points are what allow the hose's end to be compared directly with the ball's world
  // position below.
  EXPECT_TRUE(line->useWorldSpace);
  ASSERT_EQ(line->PositionCount(), 2);
  // The second point is the ball's end of the hose. The 0.2 tolerance is below the template's 0.25
  // radius, so the hose has to end inside an unshrunk ball.
  EXPECT_LT((line->points[1] - ball.WorldPosition().XY()).Length(), 0.2f);
  EXPECT_GT(line->startWidth, 0.0f);
}
