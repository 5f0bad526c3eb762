/*
 * Holds the table of weapon kinds and carries a bought or restored track level to the weapons
 * already placed. Each row binds typed component members to plain function pointers through the
 * kind_row templates, so a caller needs only an id and a game object. UpgradePlacedWeapons and
 * SetPlacedWeapons check the track, then go through ForEachTagged, which finds the row and walks
 * the objects with its tag. The estimates read nothing but the tuning record and the levels passed
 * in. Lookups index the table by id, so a row's position and its id must agree.
 */
#include "weapons/WeaponKind.h"

#include "core/GameSettings.h"
#include "platform/scene/Scene.h"
#include "weapons/BallDetection.h"
#include "weapons/Bee.h"
#include "weapons/Bolt.h"
#include "weapons/Cannon.h"
#include "weapons/DarkMagic.h"
#include "weapons/Flames.h"
#include "weapons/Flamethrower.h"
#include "weapons/Gas.h"
#include "weapons/Grenade.h"
#include "weapons/Grenades.h"
#include "weapons/Gun.h"
#include "weapons/HomingBullet.h"
#include "weapons/Hive.h"
#include "weapons/Laser.h"
#include "weapons/Lightning.h"
#include "weapons/Minigun.h"
#include "weapons/Pentagram.h"
#include "weapons/PiercingShot.h"
#include "weapons/Poison.h"
#include "weapons/Poisoned.h"
#include "weapons/Pump.h"
#include "weapons/Saw.h"
#include "weapons/Shocker.h"
#include "weapons/Shotgun.h"
#include "weapons/Sniper.h"
#include "weapons/Spike.h"
#include "weapons/Spikes.h"
#include "weapons/StraightShot.h"
#include "weapons/Virus.h"
#include "weapons/Virused.h"
#include "weapons/WeaponKindRow.h"

namespace sf {

namespace {

using namespace kind_row;
using S = GameSettings;

// The flamethrower's tracks run on the tagged objects that carry a Flamethrower: its
// flame takes tracks 1 and 3, and the range of track 2 belongs to both, the
// flamethrower first.
template <void (Flames::*Upgrade)(), void (Flames::*Set)(int32_t), bool kAlsoRange = false>
constexpr WeaponTrackOps FlameTrack() {
  // The member pointers arrive as template arguments, so neither lambda captures anything; that is
  // what lets both convert to the plain function pointers of WeaponTrackOps.
  return {[](GameObject& o) {
            Flamethrower* f = o.GetComponent<Flamethrower>();
            if (!f) return;
            // The range step comes before the flame is looked up, so the flamethrower takes it
            // even when Flame() gives null. For tracks 1 and 3 this line is dropped at compile
            // time.
            if constexpr (kAlsoRange) f->UpgradeRange();
            if (Flames* flame = f->Flame()) (flame->*Upgrade)();
          },
          [](GameObject& o, int32_t level) {
            Flamethrower* f = o.GetComponent<Flamethrower>();
            if (!f) return;
            // Same order as in a purchase; the flamethrower and its flame get the same level.
            if constexpr (kAlsoRange) f->SetRange(level);
            if (Flames* flame = f->Flame()) (flame->*Set)(level);
          }};
}

// Sums such as u1 + u3 are made in integers first and converted once.
float F(int32_t level) { return float(level); }

// The estimates take a track's step from the catalogue where the track adds it straight
// to the figure the estimate uses; the other rates (the gas's 1.5 a level, the virus's
// 2.5) are the estimate's own and stand here.
constexpr float Step(int32_t id, int track) { return TrackStep(id, track); }
// Row 15 multiplies the sum of both levels by the step of track 1 alone. If the catalogue ever
// gave the two tracks different steps, that would be wrong, so the build stops here instead.
static_assert(TrackStep(15, 0) == TrackStep(15, 1), "the pump estimate sums tracks 1 and 2 at one step");

// One row per weapon kind, by WeaponId. A kind not built yet has its estimate only.
const std::array<WeaponKind, kWeaponCount> kKinds = {{
    {.id = 0,
     .radius = &Radius<Laser>,
     .tracks = {Track<&Laser::UpgradeDPS, &Laser::SetDPS>(), Track<&Laser::UpgradeRange, &Laser::SetRange>(),
                Track<&Laser::UpgradeTargets, &Laser::SetTargets>()},
     .registerTypes = &Register<Laser>,
     .estimatedDps = [](const S& s, int32_t u1, int32_t, int32_t u3) {
       // At level 0 of track 3 the second factor is 1, leaving the plain damage rate. Range does
       // not enter the figure, so the level of track 2 goes unnamed.
       return (s.laserDPS + Step(0, 0) * F(u1)) * (Step(0, 2) * F(u3) + 1);
     }},
    {.id = 1,
     .radius = &Radius<Gas>,
     .tracks = {Track<&Gas::UpgradeDPS, &Gas::SetDPS>(), Track<&Gas::UpgradeRange, &Gas::SetRange>(),
                Track<&Gas::UpgradeDamageBoost, &Gas::SetDamageBoost>()},
     .registerTypes = &Register<Gas>,
     .estimatedDps = [](const S& s, int32_t u1, int32_t, int32_t u3) { return s.gasDPS + 1.5f * F(u1 + u3); }},
    {.id = 2,
     .radius = &Radius<Gun>,
     .tracks = {Track<&Gun::UpgradeDPS, &Gun::SetDPS>(), Track<&Gun::UpgradeRange, &Gun::SetRange>(),
                Track<&Gun::UpgradeSpeed, &Gun::SetSpeed>()},
     .registerTypes = &Register<Gun, HomingBullet>,
     .estimatedDps = [](const S& s, int32_t u1, int32_t, int32_t u3) {
       // Damage per shot over the time between shots. Each level of track 3 shortens the divisor,
       // and nothing here clamps it: the figure has a meaning only while the steps taken off stay
       // below gunReload. The same holds for the other rows that divide by a reload or spawn time.
       return (s.gunDamage + Step(2, 0) * F(u1)) / (s.gunReload - Step(2, 2) * F(u3));
     }},
    {.id = 3,
     .radius = &Radius<Flamethrower>,
     .tracks = {FlameTrack<&Flames::UpgradeDPS, &Flames::SetDPS>(),
                FlameTrack<&Flames::UpgradeRange, &Flames::SetRange, true>(),
                FlameTrack<&Flames::UpgradeArea, &Flames::SetArea>()},
     .registerTypes = &Register<Flamethrower, Flames>,
     .estimatedDps = [](const S& s, int32_t u1, int32_t u2, int32_t u3) {
       // Tracks 2 and 3 count alike, a fifth of the base rate per level: levels 2 and 3 give 0.2 x
       // 5 + 1 = 2, twice the damage of track 1 alone.
       return (s.flamethrowerDPS + Step(3, 0) * F(u1)) * (0.2f * F(u2 + u3) + 1);
     }},
    {.id = 4,
     .radius = &Radius<Hive>,
     .tracks = {Track<&Hive::UpgradeDPS, &Hive::SetDPS>(), Track<&Hive::UpgradeSpeed, &Hive::SetSpeed>(),
                ReadAtCreation()},
     .registerTypes = &Register<Hive, Bee>,
     .estimatedDps = [](const S& s, int32_t u1, int32_t u2, int32_t u3) {
       // The life time multiplies the quotient and is not part of the divisor. With a damage of 2,
       // a spawn time of 4 and a life time of 10 the figure is 2 / 4 x 10 = 5.
       return (s.hiveDPS + Step(4, 0) * F(u1)) / (s.hiveSpawnTime - Step(4, 1) * F(u2)) *
              (s.hiveLifeTime + Step(4, 2) * F(u3));
     }},
    {.id = 5,
     .radius = &Radius<Cannon>,
     .tracks = {Track<&Cannon::UpgradeDPS, &Cannon::SetDPS>(), Track<&Cannon::UpgradeRange, &Cannon::SetRange>(),
                Track<&Cannon::UpgradeSpeed, &Cannon::SetSpeed>()},
     .registerTypes = &Register<Cannon, PiercingShot>,
     .estimatedDps = [](const S& s, int32_t u1, int32_t, int32_t u3) {
       // Track 1 counts 1 a level here, written out rather than read from the catalogue, so a
       // change to that catalogue step does not move this figure. Damage 10 at level 2 with a
       // reload of 3 gives 4 x 12 / 3 = 16.
       return 4 * (s.cannonDamage + F(u1)) / (s.cannonReload - Step(5, 2) * F(u3));
     }},
    {.id = 6,
     .radius = &Radius<Lightning>,
     .tracks = {Track<&Lightning::UpgradeDPS, &Lightning::SetDPS>(),
                Track<&Lightning::UpgradeRange, &Lightning::SetRange>(),
                Track<&Lightning::UpgradeSpeed, &Lightning::SetSpeed>()},
     .registerTypes = &Register<Lightning, Bolt>,
     .estimatedDps = [](const S& s, int32_t u1, int32_t, int32_t u3) {
       return (s.lightningDamage + Step(6, 0) * F(u1)) / (s.lightningReload - Step(6, 2) * F(u3));
     }},
    {.id = 7,
     .radius = &Radius<Spikes>,
     .tracks = {Track<&Spikes::UpgradeDPS, &Spikes::SetDPS>(), Track<&Spikes::UpgradeSpikes, &Spikes::SetSpikes>(),
                Track<&Spikes::UpgradeSpeed, &Spikes::SetSpeed>()},
     .registerTypes = &Register<Spikes, Spike>,
     .estimatedDps = [](const S& s, int32_t u1, int32_t u2, int32_t u3) {
       // With a spikesCount of 5, level 1 gives 6 / 2 = 3 and level 2 gives 7 / 2 = 3 again, so
       // the estimate moves only at every second level of track 2. Converting to float before the
       // division would lose this.
       int32_t q = (s.spikesCount + u2) / 2;  // whole spikes per side, remainder dropped
       return (s.spikesDamage + Step(7, 0) * F(u1)) * F(q) / (s.spikesReload - Step(7, 2) * F(u3));
     }},
    // Poison, Pump and Virus act on contact: no radius routing. The poisonings and
    // infections read their kind's levels when they start.
    {.id = 8,
     .tracks = {ReadAtCreation(), ReadAtCreation(), ReadAtCreation()},
     .registerTypes = &Register<Poison, Poisoned>,
     .estimatedDps = [](const S& s, int32_t u1, int32_t, int32_t u3) {
       // The 0.5 stands inside the brackets, so a level of track 3 adds 4 x 0.5 = 2 to the figure.
       return 4 * (s.poisonDPS + Step(8, 0) * F(u1) + 0.5f * F(u3));
     }},
    {.id = 9,
     .radius = &Radius<DarkMagic>,
     .tracks = {Track<&DarkMagic::UpgradeDPS, &DarkMagic::SetDPS>(), ReadAtCreation(), ReadAtCreation()},
     .registerTypes = &Register<DarkMagic, Pentagram>,
     .estimatedDps = [](const S& s, int32_t u1, int32_t, int32_t u3) {
       // The factor starts at 4, not 1: with track 3 at level 0 the estimate is already four times
       // the damage rate.
       return (s.darkMagicDPS + Step(9, 0) * F(u1)) * (Step(9, 2) * F(u3) + 4);
     }},
    {.id = 10,
     .radius = &Radius<Saw>,
     .tracks = {Track<&Saw::UpgradeDPS, &Saw::SetDPS>(), Track<&Saw::UpgradeRange, &Saw::SetRange>(),
                Track<&Saw::UpgradeDamageBoost, &Saw::SetDamageBoost>()},
     .registerTypes = &Register<Saw>,
     .estimatedDps = [](const S& s, int32_t u1, int32_t, int32_t u3) { return 3 * (s.sawDPS + 0.5f * F(u1 + u3)); }},
    {.id = 11,
     .radius = &Radius<Sniper>,
     .tracks = {Track<&Sniper::UpgradeDPS, &Sniper::SetDPS>(), Track<&Sniper::UpgradeSpeed, &Sniper::SetSpeed>(),
                Track<&Sniper::UpgradeCrit, &Sniper::SetCrit>()},
     .registerTypes = &Register<Sniper, PiercingShot>,
     .estimatedDps = [](const S& s, int32_t u1, int32_t u2, int32_t u3) {
       // Speed is track 2 for this kind, so the reload takes step 1 and u2, where the gun takes
       // step 2 and u3. The critical factor is 1 at level 0 of track 3.
       return 3 * (s.sniperDamage + Step(11, 0) * F(u1)) * (Step(11, 2) * F(u3) + 1) / (s.sniperReload - Step(11, 1) * F(u2));
     }},
    {.id = 12,
     .radius = &Radius<Shocker>,
     .tracks = {Track<&Shocker::UpgradeDPS, &Shocker::SetDPS>(), Track<&Shocker::UpgradeSpeed, &Shocker::SetSpeed>(),
                Track<&Shocker::UpgradeRange, &Shocker::SetRange>()},
     .registerTypes = &Register<Shocker>,
     .estimatedDps = [](const S& s, int32_t u1, int32_t u2, int32_t) {
       // Speed is track 2 and range track 3 here, the other way round from the gun; the unnamed
       // level is the range.
       return 3 * (s.shockerDamage + Step(12, 0) * F(u1)) / (s.shockerReload - Step(12, 1) * F(u2));
     }},
    {.id = 13,
     .radius = &Radius<Shotgun>,
     .tracks = {Track<&Shotgun::UpgradeDPS, &Shotgun::SetDPS>(), Track<&Shotgun::UpgradeSpeed, &Shotgun::SetSpeed>(),
                Track<&Shotgun::UpgradeBullets, &Shotgun::SetBullets>()},
     .registerTypes = &Register<Shotgun, StraightShot>,
     .estimatedDps = [](const S& s, int32_t u1, int32_t u2, int32_t u3) {
       // A level of track 3 counts as one whole bullet at full damage: a count of 5 at level 2
       // multiplies the damage by 7.
       return (s.shotgunDamage + Step(13, 0) * F(u1)) * F(u3 + s.shotgunBulletCount) / (s.shotgunReload - Step(13, 1) * F(u2));
     }},
    {.id = 14,
     .radius = &Radius<Grenades>,
     // Track 3 widens the blast of grenades thrown from then on: each reads the level.
     .tracks = {Track<&Grenades::UpgradeDPS, &Grenades::SetDPS>(), Track<&Grenades::UpgradeSpeed, &Grenades::SetSpeed>(),
                ReadAtCreation()},
     .registerTypes = &Register<Grenades, Grenade>,
     .estimatedDps = [](const S& s, int32_t u1, int32_t u2, int32_t) {
       // The level of track 3 is left out, so a wider blast does not show in the estimate.
       return 3 * (s.grenadesDamage + Step(14, 0) * F(u1)) / (s.grenadesReload - Step(14, 1) * F(u2));
     }},
    {.id = 15,
     .tracks = {Track<&Pump::UpgradeDPS, &Pump::SetDPS>(), Track<&Pump::UpgradeBoost, &Pump::SetBoost>(),
                Track<&Pump::UpgradeTime, &Pump::SetTime>()},
     .registerTypes = &Register<Pump>,
     .estimatedDps = [](const S& s, int32_t u1, int32_t u2, int32_t) {
       // Tracks 1 and 2 add the same step; their levels are summed first.
       return s.pumpDamage + Step(15, 0) * F(u1 + u2);
     }},
    {.id = 16,
     .radius = &Radius<Minigun>,
     .tracks = {Track<&Minigun::UpgradeDPS, &Minigun::SetDPS>(), Track<&Minigun::UpgradeRange, &Minigun::SetRange>(),
                Track<&Minigun::UpgradeSpeed, &Minigun::SetSpeed>()},
     .registerTypes = &Register<Minigun, HomingBullet>,
     .estimatedDps = [](const S& s, int32_t u1, int32_t, int32_t u3) {
       return (s.minigunDamage + Step(16, 0) * F(u1)) / (s.minigunReload - Step(16, 2) * F(u3));
     }},
    {.id = 17,
     .tracks = {ReadAtCreation(), ReadAtCreation(), ReadAtCreation()},
     .registerTypes = &Register<Virus, Virused>,
     .estimatedDps = [](const S& s, int32_t u1, int32_t u2, int32_t) {
       // There is no reload to divide by; levels 1 and 3 add 2.5 x 4 = 10.
       return s.virusDamage + 2.5f * F(u1 + u2);
     }},
}};

// The walk shared by purchase and restore. The callback gets the row along with the object, so the
// caller picks the operation and this function need not know about tracks.
template <class Call>
void ForEachTagged(Scene& scene, int32_t id, Call call) {
  const WeaponKind* kind = FindWeaponKind(id);
  // Tag() indexes the tag list without a check of its own, so the null test has to come first. An
  // unknown id or an empty tag ends the walk without an error.
  if (!kind || kind->Tag().empty()) return;
  for (GameObject* o : scene.FindAllWithTag(kind->Tag())) call(*kind, *o);
}

}  // namespace

const std::array<WeaponKind, kWeaponCount>& WeaponKinds() { return kKinds; }

// The lower bound is tested before the cast, so a negative id cannot turn into a huge index: -1
// and 18 give null, 17 the last row. The pointer leads into the constant table and stays valid
// while the program runs.
const WeaponKind* FindWeaponKind(int32_t id) {
  return id >= 0 && id < kWeaponCount ? &kKinds[size_t(id)] : nullptr;
}

void UpgradePlacedWeapons(Scene& scene, int32_t id, int track) {
  // The row has exactly three tracks and is indexed unchecked below; the id is checked in
  // ForEachTagged.
  if (track < 0 || track > 2) return;
  ForEachTagged(scene, id, [track](const WeaponKind& k, GameObject& o) {
    // Null for the ReadAtCreation tracks. The operation is given no level, so it must run once per
    // level bought.
    if (auto up = k.tracks[size_t(track)].upgrade) up(o);
  });
}

void SetPlacedWeapons(Scene& scene, int32_t id, int track, int32_t level) {
  if (track < 0 || track > 2) return;
  ForEachTagged(scene, id, [track, level](const WeaponKind& k, GameObject& o) {
    // The level is passed on as it came, with no range check here.
    if (auto set = k.tracks[size_t(track)].set) set(o, level);
  });
}

}  // namespace sf
