#include "progression/WeaponSystem.h"

#include "core/BallSystem.h"
#include "core/MoneySystem.h"
#include "core/SceneRefs.h"
#include "platform/FieldReader.h"

namespace sf {

namespace {
bool IsId(int32_t id, int count) { return id >= 0 && id < count; }
constexpr Color kAffordable{0, 1, 0, 1};
constexpr Color kTooDear{1, 0, 0, 1};
}  // namespace

void WeaponSystem::Load(FieldReader& f) {
  f.Ref("ballSystem", ballSystem);
  f.Ref("moneySystem", moneySystem);
  if (f.Has("weaponsUnused")) f.Refs("weaponsUnused", weaponsUnused);
  if (weaponsUnused.size() > kMaxSpots) f.Fail("weaponsUnused", "there are 66 weapon spots at most");
}

bool WeaponSystem::CheckWeapon(int32_t id) const {
  return IsId(id, kLevelCount) && weaponLevelNum[size_t(id)] != -1;
}

int32_t WeaponSystem::GetLevelWeaponID(int32_t levelID) const {
  return IsId(levelID, kLevelCount) ? weaponLevelNum[size_t(levelID)] : -1;
}

bool WeaponSystem::GetAssignStatus(int32_t id) const {
  return IsId(id, kWeaponCount) && weaponsAssigned[size_t(id)];
}

void WeaponSystem::AssignWeapon(int32_t level, int32_t weaponId) {
  if (!IsId(level, kLevelCount) || !IsId(weaponId, kWeaponCount)) return;
  if (auto* balls = ComponentAt<BallSystem>(GetScene(), ballSystem)) balls->SpawnBall(level);
  weaponLevelNum[size_t(level)] = weaponId;
  weaponsAssigned[size_t(weaponId)] = true;
}

void WeaponSystem::CheckWeaponAvaliable() {
  auto* money = ComponentAt<MoneySystem>(GetScene(), moneySystem);
  weaponAvailable = money && money->GetMoneyAmount() >= weaponCost;
  for (ObjectHandle h : weaponsUnused)
    if (GameObject* spot = GetScene().Get(h))
      if (TextLabel* cost = CanvasLabel(*spot, "Cost")) cost->color = weaponAvailable ? kAffordable : kTooDear;
}

}  // namespace sf
