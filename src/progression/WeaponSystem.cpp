/*
 * Tracks which weapon kind each level has and which spots are filled, and prices the next weapon
 * by the number standing. Giving a level a kind stores that kind's template; SpawnWeapon later
 * copies the template onto a spot of the level, then updates count and price and lets
 * RefreshWeaponCost bring labels and rings in line. A spot's active flag in the scene is the
 * source for SaveAssignments, which writes it into boughtWeapons. When restoring, kinds must be
 * set before spots are filled, because a spot without a template is skipped.
 */
#include "progression/WeaponSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/BallSystem.h"
#include "core/MoneySystem.h"
#include "core/SceneRefs.h"
#include "services/Texts.h"
#include "platform/Engine.h"
#include "platform/scene/FieldReader.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/TextMetrics.h"
#include "progression/ButtonGraphics.h"
#include "progression/LevelSystem.h"
#include "progression/UpgradeSystem.h"
#include "progression/WeaponSelection.h"

namespace sf {

namespace {
bool IsId(int32_t id, int count) { return id >= 0 && id < count; }
constexpr Color kAffordable{0, 1, 0, 1};
constexpr Color kTooDear{1, 0, 0, 1};
}  // namespace

void WeaponSystem::Load(FieldReader& f) {
  f.Ref("ballSystem", ballSystem);
  f.Ref("moneySystem", moneySystem);
  f.OptionalRef("levelSystem", levelSystem);
  f.OptionalRef("UISystem", UISystem);
  if (f.Has("weaponsUnused")) f.Refs("weaponsUnused", weaponsUnused);
  if (weaponsUnused.size() > kMaxSpots) f.Fail("weaponsUnused", "there are 66 weapon spots at most");
  if (const nlohmann::json* types = f.Raw("weaponTypes")) {
    if (!types->is_array() || types->size() != size_t(kWeaponCount))
      f.Fail("weaponTypes", "expected one template path (or null) per weapon kind, 18 in all");
    // Kinds whose weapons are not built yet are null: they stay out of reach until
    // their templates exist (the selection screen offers them only later).
    for (size_t i = 0; i < types->size(); ++i) {
      const nlohmann::json& path = (*types)[i];
      // Skipping leaves the null handle that weaponTypes starts with.
      if (path.is_null()) continue;
      if (!path.is_string()) f.Fail("weaponTypes", "expected template paths or null");
      nlohmann::json one = {{"weaponTypes", path}};
      // Ref reads a named field, so each path is wrapped in a small object of its own; the index
      // in the context text tells which entry is meant.
      f.Nested(one, "field 'weaponTypes'[" + std::to_string(i) + "]").Ref("weaponTypes", weaponTypes[i]);
    }
  }
}

// Gives 5, 7, 11, 16 and 25 for zero to four weapons. It starts from the count each time, so
// rounding does not build up: going on from 16 would give 24 instead of 25.
double WeaponSystem::PriceFor(int32_t weaponsStanding) {
  float price = std::floor(5.0f * std::pow(1.5f, float(weaponsStanding)));
  return double(price);
}

void WeaponSystem::InitializeValues() {
  boughtWeapons.assign(kMaxSpots, false);
  weaponsBought = 0;
  weaponCost = kStartCost;
  RefreshWeaponCost();
}

void WeaponSystem::LoadValues(const std::vector<bool>& savedBought, int32_t boughtCount, double cost) {
  boughtWeapons = savedBought;
  // The saved list may be shorter or longer than the scene's list of spots, so both lengths bound
  // the loop.
  for (size_t i = 0; i < boughtWeapons.size() && i < weaponsUnused.size(); ++i)
    if (boughtWeapons[i])
      if (GameObject* spot = GetScene().Get(weaponsUnused[i])) SpawnWeapon(*spot);
  // Each SpawnWeapon above has already raised the count and recomputed the price. The stored
  // values go in afterwards so that they have the last word.
  weaponsBought = boughtCount;
  weaponCost = cost;
  RefreshWeaponCost();
}

void WeaponSystem::LoadLevelWeapons(const std::array<int32_t, kLevelCount>& weaponIDs) {
  for (int32_t l = 0; l < kLevelCount; ++l)
    if (IsId(weaponIDs[size_t(l)], kWeaponCount)) SetKind(l, weaponIDs[size_t(l)]);
  // Comes after the loop because the selection screen asks GetAssignStatus for the kinds it
  // offers, and those flags must be complete.
  if (auto* selection = ComponentAt<WeaponSelection>(GetScene(), UISystem)) selection->ClearWeaponSelection();
}

std::vector<bool>& WeaponSystem::SaveAssignments() {
  // The list only grows here, and a spot whose object is not found keeps the value it had.
  boughtWeapons.resize(std::max(boughtWeapons.size(), weaponsUnused.size()), false);
  for (size_t i = 0; i < weaponsUnused.size(); ++i)
    if (GameObject* spot = GetScene().Get(weaponsUnused[i])) boughtWeapons[i] = !spot->ActiveSelf();
  return boughtWeapons;
}

// Keeps template, kind id and assigned flag in step. Neither index is checked here; callers pass
// both through IsId or a loop bound first.
void WeaponSystem::SetKind(int32_t level, int32_t id) {
  weaponLevel[size_t(level)] = weaponTypes[size_t(id)];
  weaponLevelNum[size_t(level)] = id;
  weaponsAssigned[size_t(id)] = true;
}

void WeaponSystem::AssignWeapon(int32_t id) {
  auto* levels = ComponentAt<LevelSystem>(GetScene(), levelSystem);
  // Without a LevelSystem the level is -1, which the range check below turns away before any
  // button or menu changes.
  int32_t level = levels ? levels->currentLevel : -1;
  if (!IsId(level, kLevelCount) || !IsId(id, kWeaponCount)) return;
  if (auto* button = ComponentAt<ButtonGraphics>(GetScene(), UISystem)) button->ChangeButtonWeapon(id);
  if (auto* menus = ComponentAt<UpgradeSystem>(GetScene(), UISystem)) {
    menus->SetUpgradedWeapon(id);
    menus->AllowOpening(true);
  }
  AssignWeaponTo(level, id);
}

void WeaponSystem::AssignWeaponTo(int32_t level, int32_t id) {
  if (!IsId(level, kLevelCount) || !IsId(id, kWeaponCount)) return;
  // Ball drops start here and not in SetKind, so LoadLevelWeapons can restore kinds without
  // calling SpawnBall.
  if (auto* balls = ComponentAt<BallSystem>(GetScene(), ballSystem)) balls->SpawnBall(level);
  SetKind(level, id);
}

bool WeaponSystem::GetAssignStatus(int32_t id) const {
  return IsId(id, kWeaponCount) && weaponsAssigned[size_t(id)];
}

void WeaponSystem::UnassignWeapons() {
  weaponLevel.fill(ObjectHandle{});
  // Zero is a valid kind, so "none" has to be -1.
  weaponLevelNum.fill(-1);
  weaponsAssigned.fill(false);
  boughtWeapons.assign(kMaxSpots, false);
  weaponsBought = 0;
  weaponCost = kStartCost;
  RefreshWeaponCost();
}

// Goes by the stored kind id, so it is true even for a kind without a template, where
// GetLevelWeapon returns null.
bool WeaponSystem::CheckWeapon(int32_t id) const {
  return IsId(id, kLevelCount) && weaponLevelNum[size_t(id)] != -1;
}

GameObject* WeaponSystem::GetLevelWeapon(int32_t id) const {
  return IsId(id, kLevelCount) ? GetScene().Get(weaponLevel[size_t(id)]) : nullptr;
}

int32_t WeaponSystem::GetLevelWeaponID(int32_t levelID) const {
  return IsId(levelID, kLevelCount) ? weaponLevelNum[size_t(levelID)] : -1;
}

void WeaponSystem::CheckWeaponAvaliable() {
  auto* money = ComponentAt<MoneySystem>(GetScene(), moneySystem);
  // A missing MoneySystem counts as not being able to pay. The flag is updated before the early
  // return, so it is current even when no ring needs recolouring.
  weaponAvailable = money && money->GetMoneyAmount() >= weaponCost;
  if (ringsShowAvailable_ == int(weaponAvailable)) return;
  ringsShowAvailable_ = int(weaponAvailable);
  for (ObjectHandle h : weaponsUnused)
    if (GameObject* spot = GetScene().Get(h))
      // The spot's ring says whether the price is covered; the price itself stays light
      // text so it reads on any course.
      if (auto* ring = spot->GetComponent<SpriteRenderer>()) ring->color = weaponAvailable ? kAffordable : kTooDear;
}

namespace {

/// Room left on each side of a price inside its ring, in the label's own units.
constexpr float kPriceMargin = 0.14f;

/// A round-box ring grows sideways into a tag that holds its price at the price's own
/// size: the price stays readable and inside its ring however long it gets. A ring of
/// another shape is left as the data drew it.
void FitRingToPrice(GameObject& spot, const TextLabel& cost) {
  auto* ring = spot.GetComponent<SpriteRenderer>();
  if (!ring || ring->picture.parts.size() != 1 || ring->picture.parts[0].shape != SpriteShape::RoundedBox) return;
  PicturePart& tag = ring->picture.parts[0];
  // The height is left unchanged, so it serves as the minimum width each time and a tag can shrink
  // again. With height 0.5, a text 0.6 wide gives 0.88, while one 0.2 wide needs only 0.48 and
  // gets 0.5.
  float round = tag.size.y;  // the width of a ring with nothing to hold: a circle
  tag.size.x = std::max(round, TextMetrics::Width(cost.text, cost.fontSize, cost.bold) + 2 * kPriceMargin);
}

}  // namespace

void WeaponSystem::RefreshWeaponCost() {
  std::string text = "$" + CompactAmountText(weaponCost);
  for (ObjectHandle h : weaponsUnused)
    if (GameObject* spot = GetScene().Get(h))
      if (TextLabel* cost = CanvasLabel(*spot, names::kCost)) {
        cost->SetText(text);
        // Measures the label's current text, so it has to follow SetText.
        FitRingToPrice(*spot, *cost);
      }
  // A new price can change whether the money covers it, even when the money itself has not moved.
  CheckWeaponAvaliable();
}

// Adjusts only the numbers and labels; the spot and its weapon are left to the caller. Going from
// three weapons to two takes the price from 16 to 11.
void WeaponSystem::SellWeapon() {
  weaponsBought--;
  weaponCost = PriceFor(weaponsBought);
  RefreshWeaponCost();
}

// The spot's tag names its level. An id outside the level range yields null through
// GetLevelWeapon.
GameObject* WeaponSystem::TemplateForSpot(const GameObject& spot) const {
  return GetLevelWeapon(LevelIdFromName(spot.Tag()));
}

void WeaponSystem::SpawnWeapon(GameObject& spot) {
  GameObject* weaponTemplate = TemplateForSpot(spot);
  if (!weaponTemplate) return;
  // Going inactive is what marks the spot as filled; boughtWeapons is not written here and catches
  // up in SaveAssignments.
  spot.SetActive(false);
  // The weapon takes over the spot's position and parent, so both are read before the spot is
  // moved under the weapon.
  GameObject& weapon = GetScene().Instantiate(*weaponTemplate, spot.WorldPosition(), spot.Parent(), 0);
  curSpawned = weapon.Handle();
  spot.SetParent(&weapon);
  weaponsBought++;
  weaponCost = PriceFor(weaponsBought);
  RefreshWeaponCost();
}

}  // namespace sf
