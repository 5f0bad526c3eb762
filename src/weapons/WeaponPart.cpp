/*
 * Gives weapon parts their links to the tuning and upgrade records and applies hits to a ball's
 * scale. FindServices must run first, since the other methods read what it stores; without an
 * upgrade record levels read as 0 and reports are dropped. BoostedHit joins both sides, shrinking
 * the ball and then reporting.
 */
#include "weapons/WeaponPart.h"

#include "core/Catalogue.h"
#include "core/GameSettings.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "weapons/WeaponUpgradeLevels.h"

namespace sf {

void WeaponPart::FindServices() {
  settings = GetEngine().Find<const GameSettings>();
  GameObject* ui = GetScene().Find(names::kUISystem);
  UISystem = ui ? ui->Handle() : ObjectHandle{};
  upgrades_ = ServiceRef<WeaponUpgradeLevels>::On(ui);
}

// The cached reference reads as null once the record is taken off its object or the
// object is removed.
WeaponUpgradeLevels* WeaponPart::Upgrades() const {
  return upgrades_.Get();
}

int32_t WeaponPart::Level1(int32_t id) const {
  WeaponUpgradeLevels* u = Upgrades();
  return u && id >= 0 && id < kWeaponCount ? u->TrackLevel(0, id) : 0;
}

int32_t WeaponPart::Level2(int32_t id) const {
  WeaponUpgradeLevels* u = Upgrades();
  return u && id >= 0 && id < kWeaponCount ? u->TrackLevel(1, id) : 0;
}

int32_t WeaponPart::Level3(int32_t id) const {
  WeaponUpgradeLevels* u = Upgrades();
  return u && id >= 0 && id < kWeaponCount ? u->TrackLevel(2, id) : 0;
}

float WeaponPart::Floor() const { return settings ? settings->ballMinHP / 100.0f : 0.0f; }

bool WeaponPart::IsTargetable(const GameObject& ball) const { return ball.LocalScale().x > Floor(); }

void WeaponPart::Shrink(GameObject& ball, float scale) {
  Vec3 s = ball.LocalScale();
  ball.SetLocalScale({s.x - scale, s.y - scale, s.z});
}

void WeaponPart::Report(int32_t weaponId, double amount) const {
  if (WeaponUpgradeLevels* u = Upgrades()) u->IncreaseDamage(weaponId, amount);
}

double WeaponPart::BoostedHit(GameObject& ball, float base, float increase, float boost,
                              int32_t weaponId) const {
  // The loss uses the scale before the hit, the report the scale after it, so the two reads must
  // stay on either side of Shrink. With base 50, no increase, boost 100 and scale 1, the ball
  // loses 0.005 and the report is (50 + 100 x 0.005) / 100 = 0.505.
  float before = ball.LocalScale().x;
  Shrink(ball, (base + increase + boost * (1.0f - before)) / 10000.0f);
  float after = ball.LocalScale().x;
  double amount = double((base + increase + boost * (1.0f - after)) / 100.0f);
  Report(weaponId, amount);
  return amount;
}

}  // namespace sf
