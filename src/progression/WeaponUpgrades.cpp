#include "progression/WeaponUpgrades.h"

#include <cmath>

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/base/NumberFormat.h"
#include "platform/render/TextLabel.h"

namespace sf {

void WeaponUpgrades::Load(FieldReader& f) {
  if (f.Has("weaponDamageTexts")) {
    f.Refs("weaponDamageTexts", weaponDamageTexts);
    if (weaponDamageTexts.size() != size_t(kWeaponCount))
      f.Fail("weaponDamageTexts", "expected one label per weapon kind (18)");
  }
}

void WeaponUpgrades::Start() {
  for (int32_t id = 0; id < kWeaponCount; ++id) WriteDamageLabel(id);
}

std::string WeaponUpgrades::DamageText(double total) {
  return std::string(kDamageLabelPrefix) + NumberFormat::Current().Fixed(total, 0);
}

void WeaponUpgrades::IncreaseDamage(int32_t id, double amount) {
  if (id < 0 || id >= kWeaponCount) return;
  weaponDamages[size_t(id)] += amount;
  WriteDamageLabel(id);
}

void WeaponUpgrades::SetDamage(const std::array<double, kWeaponCount>& savedDamage) {
  weaponDamages = savedDamage;
  for (int32_t id = 0; id < kWeaponCount; ++id) WriteDamageLabel(id);
}

void WeaponUpgrades::RefreshUpgrades() {}

void WeaponUpgrades::ResetUpgrades() {
  upgrade1Levels.fill(0);
  upgrade2Levels.fill(0);
  upgrade3Levels.fill(0);
  weaponDamages.fill(0);
  for (int32_t id = 0; id < kWeaponCount; ++id) WriteDamageLabel(id);
}

// The label shows the total rounded to nearest, ties to even, as the text does.
void WeaponUpgrades::WriteDamageLabel(int32_t id) {
  if (size_t(id) >= weaponDamageTexts.size()) return;
  size_t i = size_t(id);
  double shown = std::nearbyint(weaponDamages[i]);
  if (labelWritten_[i] && shown == shownDamage_[i]) return;
  GameObject* o = GetScene().Get(weaponDamageTexts[i]);
  if (!o) return;
  if (auto* label = o->GetComponent<TextLabel>()) {
    label->SetText(DamageText(weaponDamages[i]));
    shownDamage_[i] = shown;
    labelWritten_[i] = true;
  }
}

}  // namespace sf
