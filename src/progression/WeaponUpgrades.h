#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Catalogue.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace sf {

/// The three upgrade tracks of every weapon kind and the damage each kind has dealt.
/// Lives on the "UISystem" object, where the weapons find it when they start.
///
/// Weapons read the three level lists once, when they start, and report every hit
/// through IncreaseDamage. The lists are the component's own: getters hand out the
/// live arrays.
class WeaponUpgrades : public ComponentBase<WeaponUpgrades> {
 public:
  static constexpr std::string_view kTypeName = "WeaponUpgrades";
  static constexpr std::string_view kDamageLabelPrefix = "Total damage dealt: ";

  std::array<int32_t, kWeaponCount> upgrade1Levels{};
  std::array<int32_t, kWeaponCount> upgrade2Levels{};
  std::array<int32_t, kWeaponCount> upgrade3Levels{};
  std::array<double, kWeaponCount> weaponDamages{};
  /// Set in the scene: one damage label per kind, by WeaponId (may be left out).
  std::vector<ObjectHandle> weaponDamageTexts;

  /// Hit report: adds `amount` to the kind's damage total and rewrites its label.
  /// An id outside 0..17 is ignored.
  void IncreaseDamage(int32_t id, double amount);
  /// The live damage totals.
  std::array<double, kWeaponCount>& GetDamage() { return weaponDamages; }
  /// Start-up from a save: takes the 18 stored totals and rewrites every label.
  void SetDamage(const std::array<double, kWeaponCount>& savedDamage);
  /// The text of a damage label: the prefix and the total with no decimals.
  static std::string DamageText(double total);

  /// Re-enables or disables the buy buttons by the current money; called after every
  /// change of money. The buttons come with the purchase side; until then it only
  /// keeps the labels current.
  void RefreshUpgrades();
  /// Every kind's tracks back to level 0 and its damage total to 0 (new game,
  /// prestige reset).
  void ResetUpgrades();
  /// The live level arrays (the save record holds them).
  std::array<int32_t, kWeaponCount>& GetUpgrade1() { return upgrade1Levels; }
  std::array<int32_t, kWeaponCount>& GetUpgrade2() { return upgrade2Levels; }
  std::array<int32_t, kWeaponCount>& GetUpgrade3() { return upgrade3Levels; }
  /// Start-up from a save, before the weapons start (they read the levels when they
  /// start). Least form until the shop exists: the levels only.
  void SetUpgrade1(const std::array<int32_t, kWeaponCount>& levels) { upgrade1Levels = levels; }
  void SetUpgrade2(const std::array<int32_t, kWeaponCount>& levels) { upgrade2Levels = levels; }
  void SetUpgrade3(const std::array<int32_t, kWeaponCount>& levels) { upgrade3Levels = levels; }

  void Load(FieldReader& f) override;
  void Start() override;

 private:
  /// Every damage label is written here: hits come every fixed step, so a label is
  /// only rewritten when the whole number it shows changes.
  void WriteDamageLabel(int32_t id);

  std::array<double, kWeaponCount> shownDamage_{};
  std::array<bool, kWeaponCount> labelWritten_{};
};

}  // namespace sf
