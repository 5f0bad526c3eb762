/*
 * Loads the shipped data directory into a real game session and checks its templates rather than a
 * test fixture. A table drives one loop: each row looks up a weapon template by name, checks its
 * children and components, then does the same for the projectile it fires. After the loop come the
 * parts that belong to the grenades alone. Nothing is stepped or placed, so only the loaded data
 * is tested.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameSession.h"
#include "core/Catalogue.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "weapons/BallDetection.h"
#include "weapons/Grenade.h"
#include "weapons/ProjectileWeapon.h"
#include "weapons/StraightShot.h"

using namespace sf;

namespace {

struct ShippedProjectileKind {
  const char* name;
  // Index into kWeaponTags, so it has to match the tag order there.
  int id;
  const char* field;
  const char* projectile;
  bool trigger;  // the projectile finds balls by a trigger of its own
  float step;    // world units a straight shot flies each fixed step; 0 for the others
};

constexpr ShippedProjectileKind kShipped[] = {
    {"Gun", 2, "bullet", "GunBullet", false, 0},         {"Minigun", 16, "bullet", "MinigunBullet", false, 0},
    {"Cannon", 5, "bullet", "CannonBullet", true, 0.08f}, {"Sniper", 11, "bullet", "SniperBullet", true, 0.3f},
    {"Shotgun", 13, "bullet", "ShotgunBullet", true, 0.1f}, {"Spikes", 7, "spike", "Spike", true, 0.08f},
    {"Grenades", 14, "grenade", "Grenade", true, 0},
};

}  // namespace

// The shipped templates of the seven kinds follow the weapon layout, and the projectiles
// that touch balls carry a kinematic trigger: a static one would never notice a ball
// at rest, and a solid one would push it.
TEST(ShippedProjectileTemplates, FollowTheWeaponLayoutWithTriggerProjectiles) {
  // Tested before the session is built, so a checkout without the scene skips instead of failing
  // on load.
  if (!std::filesystem::exists(std::filesystem::path(SHRINKFALL_DATA_DIR) / "scene.json"))
    GTEST_SKIP() << "no shipped scene yet";
  GameSession::Config c;
  c.dataDir = SHRINKFALL_DATA_DIR;
  GameSession session(c);
  Engine& engine = session.GetEngine();
  Scene& scene = engine.GetScene();
  for (const ShippedProjectileKind& k : kShipped) {
    SCOPED_TRACE(k.name);
    const GameObject* t = scene.FindTemplate(k.name);
    // A fatal check, since t is dereferenced next; it ends the whole test, leaving later rows
    // unchecked.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Tag(), kWeaponTags[size_t(k.id)]);
    EXPECT_EQ(engine.Physics().LayerName(t->Layer()), "Weapon");
    EXPECT_NE(t->GetComponent<ProjectileWeapon>(), nullptr);
    EXPECT_NE(t->GetComponent<SpriteRenderer>(), nullptr);
    const GameObject* check = t->FindChild("BallCheck");
    ASSERT_NE(check, nullptr);
    // The detection child must repeat the weapon's own tag, not just exist.
    EXPECT_EQ(check->Tag(), t->Tag());
    EXPECT_NE(check->GetComponent<BallDetection>(), nullptr);
    ASSERT_NE(t->FindChild("Radius"), nullptr);
    EXPECT_FALSE(t->FindChild("Radius")->GetComponent<SpriteRenderer>()->visible);

    const GameObject* p = scene.FindTemplate(k.projectile);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(engine.Physics().LayerName(p->Layer()), "Projectile");
    EXPECT_NE(p->GetComponent<SpriteRenderer>(), nullptr);
    const Collider* col = p->GetComponent<Collider>();
    // Gun and Minigun bullets must have no collider at all; the trigger, body and step checks are
    // skipped for them.
    if (!k.trigger) {
      EXPECT_EQ(col, nullptr);
      continue;
    }
    ASSERT_NE(col, nullptr);
    EXPECT_TRUE(col->isTrigger);
    ASSERT_NE(p->GetComponent<RigidBody>(), nullptr);
    EXPECT_EQ(p->GetComponent<RigidBody>()->type, BodyType::Kinematic);
    const StraightShot* shot = p->GetComponent<StraightShot>();
    // A projectile without a StraightShot reads as 0, which suits the Grenade row but fails a row
    // with a step such as 0.3. The comparison is exact, with no tolerance.
    EXPECT_EQ(shot ? shot->StepDistance() : 0.0f, k.step);
  }
  // Needs no null check: the Grenades row has already asserted both templates looked up below.
  const GameObject* grenade = scene.FindTemplate("Grenade");
  EXPECT_NE(grenade->GetComponent<CircleCollider>(), nullptr);
  ASSERT_NE(grenade->FindChild("RadiusImage"), nullptr);
  EXPECT_EQ(grenade->FindChild("RadiusImage")->LocalScale().x, 0.0f) << "grows from nothing once landed";
  ASSERT_NE(scene.FindTemplate("Grenades")->FindChild("Blast"), nullptr);
  EXPECT_NE(scene.FindTemplate("Grenades")->FindChild("Blast")->GetComponent<ParticleSystem>(), nullptr);
}
