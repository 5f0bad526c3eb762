/*
 * Runs the aim, fire and reload cycle that the projectile kinds share, and animates their barrel.
 * Each fixed step chooses a target, drops it if it no longer qualifies, moves the barrel and then
 * lets the kind fire. Fire is expected to call Reload, whose routine clears isReloading again;
 * without that call the weapon would shoot every step. StartProjectileWeapon must run first, as it
 * finds the barrel and the course.
 */
#include "weapons/ProjectileWeapon.h"

#include <cmath>
#include <string_view>

#include "platform/scene/GameObject.h"
#include "weapons/HomingBullet.h"

namespace sf {

namespace {
constexpr std::string_view kBarrel = "Barrel";
constexpr std::string_view kFlash = "Flash";
/// Steps the barrel takes to come back from its kick; the flash shows for the first few.
constexpr int kKickSteps = 6;
constexpr int kFlashSteps = 3;
/// How far the barrel kicks back along its axis, in world units.
constexpr float kKickDistance = 0.06f;
}  // namespace

void ProjectileWeapon::StartProjectileWeapon() {
  StartWeapon();
  course_ = CourseBounds::Of(Object());
  if (GameObject* barrel = Object().FindChild(kBarrel)) {
    barrel_ = barrel->Handle();
    // Kicks are measured from this position, and the barrel returns to it.
    barrelRest_ = barrel->LocalPosition();
    if (GameObject* flash = barrel->FindChild(kFlash)) {
      flash_ = flash->Handle();
      flash->SetActive(false);
    }
  }
}

void ProjectileWeapon::FixedUpdate(float) {
  if (!settings) return;
  ChooseTarget();
  GameObject* ball = GetScene().Get(target);
  if (ball && (!IsTargetable(*ball) || !InRadius(target))) {
    target = {};
    ball = nullptr;
  }
  // Comes before the shot, so a kick started by Fire moves the barrel from the next step on.
  AnimateBarrel(ball);
  if (ball && !isReloading) Fire(*ball);
}

// Takes the first match in list order. With no match the old target stays, and FixedUpdate decides
// whether it may be kept.
void ProjectileWeapon::ChooseTarget() {
  Scene& scene = GetScene();
  bool skipOwn = SkipsOwnTag();
  for (ObjectHandle h : ballsInRadius) {
    GameObject* ball = scene.Get(h);
    if (!ball || (skipOwn && ball->Tag() == Object().Tag())) continue;
    if (IsTargetable(*ball)) {
      target = h;
      return;
    }
  }
}

void ProjectileWeapon::Reload() {
  isReloading = true;
  // Without settings the wait is 0 and ReloadWait is not called, since a kind may read settings
  // there.
  StartRoutine(settings ? ReloadWait() : 0.0f, [this] { isReloading = false; });
}

GameObject* ProjectileWeapon::Spawn(ObjectHandle projectileTemplate, float rotation) {
  const GameObject* tmpl = GetScene().Get(projectileTemplate);
  if (!tmpl) return nullptr;
  return &GetScene().Instantiate(*tmpl, Object().WorldPosition(), &Object(), rotation);
}

GameObject* ProjectileWeapon::SpawnTowardsTarget(ObjectHandle projectileTemplate) {
  GameObject* ball = GetScene().Get(target);
  return ball ? Spawn(projectileTemplate, AimAngle(*ball)) : nullptr;
}

GameObject* ProjectileWeapon::SpawnHoming(ObjectHandle bulletTemplate, GameObject& ball) {
  GameObject* shot = Spawn(bulletTemplate);
  if (shot)
    if (auto* b = shot->GetComponent<HomingBullet>()) b->TakeAim(ball);
  return shot;
}

// A ball straight to the right, d = (1, 0), gives atan2(-1, 0), which is -90 degrees: a clockwise
// quarter turn from up.
float ProjectileWeapon::AimAngle(const GameObject& ball) const {
  Vec2 d = ball.WorldPosition().XY() - Object().WorldPosition().XY();
  if (d.LengthSquared() == 0) return 0;
  // The projectile's up axis (0, 1) turned by a points along (-sin a, cos a).
  return std::atan2(-d.x, d.y) * kRadToDeg;
}

void ProjectileWeapon::Hit(GameObject& ball, float d, int32_t weaponId) const {
  Shrink(ball, d / 100.0f);
  Report(weaponId, double(d));
}

void ProjectileWeapon::Kick() { kickSteps_ = kKickSteps; }

float ProjectileWeapon::BarrelAngle(Vec2 from, Vec2 to) const {
  return std::atan2(-(to.x - from.x), to.y - from.y) * kRadToDeg;
}

void ProjectileWeapon::AnimateBarrel(const GameObject* ball) {
  GameObject* barrel = GetScene().Get(barrel_);
  if (!barrel) return;
  if (ball) {
    Vec2 from = barrel->WorldPosition().XY(), to = ball->WorldPosition().XY();
    // Two equal points give no direction, so the barrel keeps its last turn.
    if (!(from == to)) barrel->SetWorldRotation(BarrelAngle(from, to));
  }
  // The second test allows one more pass after the count reaches 0, which puts the barrel back at
  // rest: the offsets run 0.06, 0.05 and so on to 0.01, then 0.
  if (kickSteps_ > 0 || barrel->LocalPosition() != barrelRest_) {
    float back = kKickDistance * float(kickSteps_) / float(kKickSteps);
    float a = barrel->LocalEuler().z * kDegToRad;
    // The offset is in the parent's space, hence the local angle. At 90 degrees the barrel's up
    // axis is (-1, 0), so a kick of 0.06 moves it by +0.06 in x.
    barrel->SetLocalPosition(barrelRest_ - Vec3{-std::sin(a), std::cos(a), 0} * back);
    if (kickSteps_ > 0) --kickSteps_;
  }
  if (GameObject* flash = GetScene().Get(flash_)) {
    // Tested after the count is lowered: following a kick it reads 5 and 4 with the flash on, and
    // at 3 the flash goes off.
    bool shown = kickSteps_ > kKickSteps - kFlashSteps;
    if (flash->ActiveSelf() != shown) flash->SetActive(shown);
  }
}

}  // namespace sf
