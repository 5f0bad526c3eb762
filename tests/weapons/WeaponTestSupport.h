#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/GameSettings.h"
#include "platform/EngineComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneLoader.h"
#include "app/ProgressionComponents.h"
#include "progression/WeaponUpgrades.h"
#include "app/WeaponsComponents.h"

namespace sf::test {

/// Round figures for the weapons under test: every reach 2, every rate 10, the gun
/// hits for 10 every second, and the floor is 20 hit points (scale 0.2).
inline GameSettings WeaponTestSettings() {
  GameSettings s;
  s.laserRange = 2;
  s.laserDPS = 10;
  s.gasRange = 2;
  s.gasDPS = 10;
  s.gunRange = 2;
  s.gunDamage = 10;
  s.gunReload = 1.0f;
  s.flamethrowerRange = 2;
  s.flamethrowerDPS = 10;
  s.sawRange = 2;
  s.sawDPS = 10;
  s.poisonTime = 3;
  s.poisonDPS = 10;
  s.virusTime = 4;
  s.virusDamage = 10;
  s.pumpDamage = 10;
  s.ballMinHP = 20;
  return s;
}

inline ComponentRegistry WeaponTestRegistry() {
  ComponentRegistry r;
  RegisterPlatformComponents(r);
  RegisterWeaponsComponents(r);
  RegisterProgressionComponents(r);
  return r;
}

/// The fixture scene tests/weapons/fixtures/weapons.json (or another of that folder)
/// with no gravity: weapons are placed from its templates, balls float where they are
/// put, and every trigger and contact goes through the real physics step.
class WeaponWorld {
 public:
  explicit WeaponWorld(GameSettings s = WeaponTestSettings(), std::string_view fixture = "weapons.json")
      : settings(s) {
    engine.Provide<const GameSettings>(&settings);
    ComponentRegistry r = WeaponTestRegistry();
    SceneLoader(engine, r).LoadFile(std::string(SHRINKFALL_TEST_DIR) + "/weapons/fixtures/" + std::string(fixture));
  }

  GameSettings settings;
  Engine engine;

  Scene& GetScene() { return engine.GetScene(); }
  GameObject& Place(std::string_view kind, Vec2 at = {0, 0}) {
    return GetScene().Instantiate(*GetScene().FindTemplate(kind), {at.x, at.y, 0});
  }
  /// A ball of the given scale; it is reported to triggers after the next step.
  GameObject& AddBall(Vec2 at, float scale = 1.0f) {
    GameObject& b = GetScene().Instantiate(*GetScene().FindTemplate("Ball"), {at.x, at.y, 0});
    b.SetLocalScale({scale, scale, 1});
    return b;
  }
  GameObject* Get(ObjectHandle h) { return GetScene().Get(h); }
  WeaponUpgrades& Upgrades() { return *GetScene().Find("UISystem")->GetComponent<WeaponUpgrades>(); }
  double Damage(int weaponId) { return Upgrades().weaponDamages[size_t(weaponId)]; }
  void Step(int n = 1) { engine.RunSteps(n); }
  /// Moves a ball at once; triggers notice at the next physics step.
  static void MoveTo(GameObject& ball, Vec2 p) { ball.SetWorldPosition({p.x, p.y, 0}); }
  static float ScaleOf(const GameObject& ball) { return ball.LocalScale().x; }
};

}  // namespace sf::test
