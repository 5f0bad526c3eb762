#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Catalogue.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace sf {

class GameObject;

/// Which weapon kind each level has, which weapon spots hold a weapon, how many
/// weapons stand and what the next one costs. One price applies to every weapon:
/// floor(5 × 1.5^n) for n weapons standing anywhere in the game.
///
/// A weapon spot is an object named "WeaponUnused" on the "WeaponSpot" layer, tagged
/// with its level's name, with the price label "Canvas"/"Cost". A filled spot is
/// inactive and hangs under its weapon as the child "WeaponUnused".
///
/// Shares its object with InteractWeapons, which turns taps into purchases and sales.
class WeaponSystem : public ComponentBase<WeaponSystem> {
 public:
  static constexpr std::string_view kTypeName = "WeaponSystem";
  /// The weapon spots of all levels, the catalogue's count.
  static constexpr size_t kMaxSpots = size_t(kWeaponSpotCount);
  static constexpr double kStartCost = 5;

  /// Money in the account covers `weaponCost`.
  bool weaponAvailable = false;
  /// The kind has been given to some level, by WeaponId.
  std::array<bool, kWeaponCount> weaponsAssigned{};
  /// The spot holds a weapon, by spot index (66 entries).
  std::vector<bool> boughtWeapons = std::vector<bool>(kMaxSpots, false);
  /// Price of the next weapon.
  double weaponCost = kStartCost;
  /// Weapons standing in the game.
  int32_t weaponsBought = 0;
  /// WeaponId given to each level, or -1.
  std::array<int32_t, kLevelCount> weaponLevelNum;
  /// The weapon placed last.
  ObjectHandle curSpawned;
  /// The template of the kind given to each level, or the null handle.
  std::array<ObjectHandle, kLevelCount> weaponLevel{};
  /// Set in the scene: the objects carrying BallSystem, LevelSystem, MoneySystem and
  /// the screen components ("UISystem").
  ObjectHandle ballSystem;
  ObjectHandle levelSystem;
  ObjectHandle moneySystem;
  ObjectHandle UISystem;
  /// Set in the scene: one weapon template per kind, by WeaponId; a kind that has no
  /// template yet is null in the data and cannot be placed.
  std::vector<ObjectHandle> weaponTypes = std::vector<ObjectHandle>(kWeaponCount);
  /// Set in the scene: the weapon spots, in the order that gives each its index.
  std::vector<ObjectHandle> weaponsUnused;

  WeaponSystem() { weaponLevelNum.fill(-1); }

  /// floor(5 × 1.5^n) with the power, the product and the floor in single precision.
  static double PriceFor(int32_t weaponsStanding);

  /// New game: every spot empty, no weapon standing, the price 5.
  void InitializeValues();
  /// Start-up from a save: fills the spots marked in `savedBought` (taken over as
  /// `boughtWeapons`), in index order, then takes the count and the price as stored.
  /// Call LoadLevelWeapons first, so each spot's level has its kind.
  void LoadValues(const std::vector<bool>& savedBought, int32_t boughtCount, double cost);
  /// Start-up from a save: gives every level its stored kind (-1: none), then lets the
  /// selection screen offer what is left.
  void LoadLevelWeapons(const std::array<int32_t, kLevelCount>& weaponIDs);
  /// Marks each spot filled exactly when it is inactive in the scene; the live array.
  std::vector<bool>& SaveAssignments();
  /// The live kind-by-level array, for the save record.
  std::array<int32_t, kLevelCount>& saveLevelWeapons() { return weaponLevelNum; }

  /// Gives kind `id` to the level on screen (`currentLevel` of LevelSystem): the
  /// weapon button shows the kind, the upgrade menus may open on its page, the
  /// level's first ball drops and its drop chain starts.
  void AssignWeapon(int32_t id);
  /// Gives kind `id` to `level` and starts its drops, leaving the screen alone: the
  /// start options arm levels this way, then show the level through LevelSystem.
  /// Arm a level once; every call starts one more drop chain.
  void AssignWeaponTo(int32_t level, int32_t id);
  bool GetAssignStatus(int32_t id) const;
  /// Prestige reset: no level keeps a kind, every spot counts as empty, the price is 5.
  /// The reset itself takes the weapons off the spots.
  void UnassignWeapons();

  /// Level `id` has a weapon kind.
  bool CheckWeapon(int32_t id) const;
  /// Updates `weaponAvailable` and colours every price label green (the money covers
  /// the price) or red. The name is spelled so.
  void CheckWeaponAvaliable();
  int32_t GetBoughtCount() const { return weaponsBought; }
  double GetCost() const { return weaponCost; }
  double GetWeaponCost() const { return weaponCost; }
  /// The template of level `id`'s kind, or null.
  GameObject* GetLevelWeapon(int32_t id) const;
  /// WeaponId of level `levelID`, or -1.
  int32_t GetLevelWeaponID(int32_t levelID) const;
  bool GetWeaponAvailability() const { return weaponAvailable; }
  /// Writes "$" and the price in the compact amount form on every spot, filled or
  /// not, then CheckWeaponAvaliable.
  void RefreshWeaponCost();
  /// One weapon fewer: the count drops and the price follows.
  void SellWeapon();
  /// Places a weapon of the spot's level kind on `spot`: the spot goes inactive under
  /// the new weapon, the count grows and the price follows. Nothing happens on a spot
  /// whose level has no kind (or whose kind has no template).
  void SpawnWeapon(GameObject& spot);
  /// The template SpawnWeapon would copy onto `spot`, or null.
  GameObject* TemplateForSpot(const GameObject& spot) const;

  void Load(FieldReader& f) override;

 private:
  /// What the spot rings show (1 affordable, 0 too dear, -1 not yet coloured): only
  /// this component colours them, and every change of money asks again.
  int ringsShowAvailable_ = -1;
  void SetKind(int32_t level, int32_t id);
};

}  // namespace sf
