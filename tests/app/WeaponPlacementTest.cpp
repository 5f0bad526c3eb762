/*
 * Checks how weapons are put on a level's free spots, from the option text to the damage they
 * deal. Parsing is tested alone, turning "level:kind" into two ids or an error. Placement is then
 * tested on a small scene held in this source, where each position and tag is known, including the
 * refusal of a kind that has no template. The last test goes through the whole path on the shipped
 * data: the option text is parsed, the spots are filled, the level is armed, and the game runs
 * until damage is recorded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameSession.h"
#include "app/WeaponPlacement.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "progression/WeaponSystem.h"
#include "progression/WeaponUpgrades.h"
#include "platform/EngineComponents.h"

using namespace sf;
using nlohmann::json;

TEST(WeaponPlacement, ReadsLevelAndKindByIdOrName) {
  struct Case {
    const char* text;
    int level, weapon;
  };
  // Ids and names can be mixed on either side of the colon, and a kind's name is accepted with or
  // without its space: "Dark Magic" and "DarkMagic" both give 9.
  for (Case c : {Case{"0:2", 0, 2}, Case{"17:10", 17, 10}, Case{"LevelFunnel:Gun", 1, 2},
                 Case{"LevelChoise:Dark Magic", 15, 9}, Case{"3:DarkMagic", 3, 9}}) {
    int level = -1, weapon = -1;
    std::string error;
    EXPECT_TRUE(ParseLevelWeapon(c.text, level, weapon, error)) << c.text << ": " << error;
    EXPECT_EQ(level, c.level) << c.text;
    EXPECT_EQ(weapon, c.weapon) << c.text;
  }
  // No colon, ids one past the end or below zero, a level name that differs by one letter, a kind
  // in the wrong case, and an empty half on each side. Each must also fill in the error text.
  for (const char* bad : {"02", "18:2", "0:18", "-1:2", "LevelChoice:Gun", "0:gun", "0:", ":2"}) {
    int level = -1, weapon = -1;
    std::string error;
    EXPECT_FALSE(ParseLevelWeapon(bad, level, weapon, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

namespace {

// Two spots of LevelFunnel (one already holding a weapon), one of LevelGaps.
const char* kSpots = R"({
  "physics": {"layers": ["Default", "Ball", "Weapon", "WeaponSpot", "Obstacle", "Trigger", "Projectile"]},
  "templates": [{"name": "Gun", "layer": "Weapon", "components": [{"type": "CircleCollider", "radius": 0.3}]}],
  "objects": [
    {"name": "LevelFunnel", "position": [12, 0], "children": [
      {"name": "Spot1", "position": [1, 2], "children": [
        {"name": "WeaponUnused", "tag": "LevelFunnel", "layer": "WeaponSpot", "components": [{"type": "CircleCollider", "radius": 0.3}]}]},
      {"name": "Spot2", "position": [-1, -3], "children": [
        {"name": "WeaponUnused", "tag": "LevelFunnel", "layer": "WeaponSpot", "components": [{"type": "CircleCollider", "radius": 0.3}]}]},
      {"name": "Taken", "position": [0, 5], "children": [
        {"name": "WeaponUnused", "tag": "LevelFunnel", "layer": "WeaponSpot", "active": false}]},
      {"name": "Label", "tag": "LevelFunnel"}]},
    {"name": "LevelGaps", "position": [24, 0], "children": [
      {"name": "Spot1", "children": [
        {"name": "WeaponUnused", "tag": "LevelGaps", "layer": "WeaponSpot", "components": [{"type": "CircleCollider", "radius": 0.3}]}]}]}]})";

// An engine holding just the scene above. Only the platform's components are registered, which is
// enough because the scene uses no game component.
struct SpotWorld {
  Engine engine;
  SpotWorld() {
    ComponentRegistry r;
    RegisterPlatformComponents(r);
    SceneLoader(engine, r).LoadJson(json::parse(kSpots), "spots.json");
  }
};

}  // namespace

TEST(WeaponPlacement, FillsEveryFreeSpotOfTheLevel) {
  SpotWorld w;
  Scene& s = w.engine.GetScene();
  std::string error;
  // Level 1 is LevelFunnel. It has three spots, but the one under Taken is inactive and counts as
  // filled, so two weapons are placed.
  ASSERT_EQ(PlaceWeapons(w.engine, 1, 2, error), 2) << error;
  for (const char* spotParent : {"LevelFunnel/Spot1", "LevelFunnel/Spot2"}) {
    SCOPED_TRACE(spotParent);
    GameObject* parent = s.FindPath(spotParent);
    ASSERT_NE(parent, nullptr);
    GameObject* gun = parent->FindChild("Gun");
    ASSERT_NE(gun, nullptr) << "the weapon stands under the spot's parent";
    // Spot1 lies at (1, 2) inside a level at (12, 0), so its weapon must stand at (13, 2) in the
    // world; Spot2's must stand at (11, -3). A local position mistaken for a world one would show
    // here.
    EXPECT_EQ(gun->WorldPosition().XY(), parent->WorldPosition().XY());
    EXPECT_EQ(gun->WorldRotation(), 0.0f);
    GameObject* spot = gun->FindChild("WeaponUnused");
    ASSERT_NE(spot, nullptr) << "the spot hangs under its weapon";
    EXPECT_FALSE(spot->ActiveSelf());
    EXPECT_EQ(spot->WorldPosition().XY(), gun->WorldPosition().XY());
    // The spot was moved under the weapon, not copied, so it is no longer a direct child of its
    // old parent.
    EXPECT_EQ(parent->FindChild("WeaponUnused"), nullptr);
  }
  EXPECT_EQ(s.FindPath("LevelFunnel/Taken")->FindChild("Gun"), nullptr) << "a filled spot stays as it is";
  EXPECT_EQ(s.FindPath("LevelFunnel/Label")->FindChild("Gun"), nullptr) << "only spots, not every tagged object";
  EXPECT_NE(s.FindPath("LevelGaps/Spot1/WeaponUnused"), nullptr) << "other levels keep their spots";
  // Having nothing to fill is a result of 0, distinct from the -1 of a refusal.
  EXPECT_EQ(PlaceWeapons(w.engine, 1, 2, error), 0) << "no free spot is left";
}

TEST(WeaponPlacement, RefusesAKindWithoutATemplate) {
  SpotWorld w;
  std::string error;
  // The scene's only template is the Gun, so kind 4 cannot be built. The refusal must name the
  // kind and leave the free spots untouched.
  EXPECT_EQ(PlaceWeapons(w.engine, 1, 4, error), -1);
  EXPECT_NE(error.find("Hive"), std::string::npos) << error;
  EXPECT_NE(w.engine.GetScene().FindPath("LevelFunnel/Spot1/WeaponUnused"), nullptr);
}

// The shipped game: weapons placed on the first course's spots arm the course and
// shrink the balls that fall past them.
TEST(WeaponPlacement, PlacedWeaponsShrinkTheBallsOfTheShippedGame) {
  if (!std::filesystem::exists(std::filesystem::path(SHRINKFALL_DATA_DIR) / "scene.json"))
    GTEST_SKIP() << "no shipped scene yet";
  // Each kind gets a new session, so damage and weapons from one cannot count for the next.
  for (int kind : {0, 2, 3, 10}) {
    SCOPED_TRACE(kind);
    GameSession::Config c;
    c.dataDir = SHRINKFALL_DATA_DIR;
    c.seed = 7;
    GameSession session(c);
    Engine& engine = session.GetEngine();
    // Pending components are started before the placement, which needs the game's systems to be
    // running in order to arm the level.
    engine.GetScene().StartPending();
    // Returns the level that was filled, here 0, and not the number of weapons.
    ASSERT_EQ(PlaceFromOption(engine, "0:" + std::to_string(kind)), 0);
    WeaponSystem* weapons = nullptr;
    // Finds the system by its component among the active objects, so this test does not depend on
    // the object's name.
    for (GameObject* o : engine.GetScene().AllActive())
      if (auto* w = o->GetComponent<WeaponSystem>()) weapons = w;
    ASSERT_NE(weapons, nullptr);
    EXPECT_EQ(weapons->GetLevelWeaponID(0), kind);
    // With 10 s between drops on this level, 25 s gives more than one ball the chance to pass the
    // weapons.
    engine.RunSeconds(25);
    WeaponUpgrades* upgrades = engine.GetScene().Find("UISystem")->GetComponent<WeaponUpgrades>();
    ASSERT_NE(upgrades, nullptr);
    EXPECT_GT(upgrades->weaponDamages[size_t(kind)], 1.0);
  }
}
