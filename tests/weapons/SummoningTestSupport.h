#pragma once
#include <string>

#include "WeaponTestSupport.h"

namespace sf::test {

/// Round figures for the summoning and lightning kinds: reaches of 2, rates and hits of
/// 10, waits of a second, a bee life of 3 s and a pentagram life of 2 s; the floor is 20
/// hit points (scale 0.2).
inline GameSettings SummoningTestSettings() {
  GameSettings s = WeaponTestSettings();
  s.hiveSpawnTime = 1.0f;
  s.hiveLifeTime = 3.0f;
  s.hiveDPS = 10;
  s.darkMagicSpawnTime = 1.0f;
  s.darkMagicLifeTime = 2.0f;
  s.darkMagicDPS = 10;
  s.shockerRange = 2;
  s.shockerDamage = 10;
  s.shockerReload = 1.0f;
  s.lightningRange = 2;
  s.lightningDamage = 10;
  s.lightningReload = 1.0f;
  return s;
}

/// The fixture scene tests/weapons/fixtures/summoning.json (no gravity) with the hive,
/// the dark magic, the shocker and the lightning and what they summon.
class SummoningWorld {
 public:
  explicit SummoningWorld(GameSettings s = SummoningTestSettings()) : settings(s) {
    engine.Provide<const GameSettings>(&settings);
    ComponentRegistry r = WeaponTestRegistry();
    SceneLoader(engine, r).LoadFile(std::string(SHRINKFALL_TEST_DIR) + "/weapons/fixtures/summoning.json");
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
  static void MoveTo(GameObject& ball, Vec2 p) { ball.SetWorldPosition({p.x, p.y, 0}); }
  static float ScaleOf(const GameObject& ball) { return ball.LocalScale().x; }
};

}  // namespace sf::test
