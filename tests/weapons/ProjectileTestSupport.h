#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "WeaponTestSupport.h"

namespace sf::test {

/// Round figures for the projectile kinds: reaches of 2 (the sniper's is its
/// template's, 3), reloads of a second, a volley of 4 spikes for 0.6 s, three pellets,
/// and the floor at 20 hit points (scale 0.2).
inline GameSettings ProjectileTestSettings() {
  GameSettings s = WeaponTestSettings();
  s.minigunRange = 2;
  s.minigunDamage = 2;
  s.minigunReload = 0.25f;
  s.cannonRange = 2;
  s.cannonDamage = 10;
  s.cannonReload = 1;
  s.sniperDamage = 10;
  s.sniperReload = 1;
  s.shotgunRange = 2;
  s.shotgunDamage = 4;
  s.shotgunReload = 1;
  s.shotgunBulletCount = 3;
  s.spikesRange = 2;
  s.spikesLifeTime = 0.6f;
  s.spikesDamage = 6;
  s.spikesReload = 2;
  s.spikesCount = 4;
  s.grenadesRange = 3;
  s.grenadesDamage = 15;
  s.grenadesReload = 10;
  s.grenadesDamageRange = 0.8f;
  return s;
}

/// The fixture scene tests/weapons/fixtures/projectiles.json with no gravity: weapons
/// are placed from its templates, balls float where they are put, and every trigger
/// goes through the real physics step. "Course" is a 4 x 4 course around (20, 0).
class ProjectileWorld {
 public:
  explicit ProjectileWorld(GameSettings s = ProjectileTestSettings()) : settings(s) {
    engine.Provide<const GameSettings>(&settings);
    ComponentRegistry r = WeaponTestRegistry();
    SceneLoader(engine, r).LoadFile(std::string(SHRINKFALL_TEST_DIR) + "/weapons/fixtures/projectiles.json");
  }

  GameSettings settings;
  Engine engine;

  Scene& GetScene() { return engine.GetScene(); }
  GameObject& Place(std::string_view kind, Vec2 at = {0, 0}, GameObject* parent = nullptr) {
    return GetScene().Instantiate(*GetScene().FindTemplate(kind), {at.x, at.y, 0}, parent);
  }
  template <class Kind>
  Kind& PlaceKind(std::string_view kind, Vec2 at = {0, 0}) {
    return *Place(kind, at).GetComponent<Kind>();
  }
  /// A ball of the given scale; triggers notice it after the next step.
  GameObject& AddBall(Vec2 at, float scale = 1.0f) {
    GameObject& b = GetScene().Instantiate(*GetScene().FindTemplate("Ball"), {at.x, at.y, 0});
    b.SetLocalScale({scale, scale, 1});
    return b;
  }
  GameObject* Get(ObjectHandle h) { return GetScene().Get(h); }
  WeaponUpgrades& Upgrades() { return *GetScene().Find("UISystem")->GetComponent<WeaponUpgrades>(); }
  double Damage(int weaponId) { return Upgrades().weaponDamages[size_t(weaponId)]; }
  void Step(int n = 1) { engine.RunSteps(n); }

  /// The live children of `weapon` that carry component T.
  template <class T>
  std::vector<GameObject*> Projectiles(const GameObject& weapon) {
    std::vector<GameObject*> out;
    for (ObjectHandle h : weapon.Children())
      if (GameObject* c = Get(h); c && c->GetComponent<T>()) out.push_back(c);
    return out;
  }
  static void MoveTo(GameObject& ball, Vec2 p) { ball.SetWorldPosition({p.x, p.y, 0}); }
  static float ScaleOf(const GameObject& ball) { return ball.LocalScale().x; }
};

/// An angle in degrees brought into (-180, 180].
inline float Wrap(float degrees) {
  float a = std::remainder(degrees, 360.0f);
  return a <= -180.0f ? a + 360.0f : a;
}

}  // namespace sf::test
