/*
 * Switches the game from one course to another and tells the components that depend on the choice.
 * ChangeLevel checks the id, stores it, moves the camera and the outline, then updates the weapon
 * selection and the upgrade menus according to whether the level has a weapon kind. A refused tap
 * takes a separate path, through PrestigeLocked to the lock note. The same id indexes levels and
 * levelButtons, so both lists must be in LevelId order.
 */
#include "progression/LevelSystem.h"

#include "core/Catalogue.h"
#include "core/SceneRefs.h"
#include "platform/scene/FieldReader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiRect.h"
#include "services/LockNote.h"
#include "services/SoundSystem.h"
#include "progression/PrestigeUpgrades.h"
#include "progression/UpgradeSystem.h"
#include "progression/WeaponSelection.h"
#include "progression/WeaponSystem.h"

namespace sf {

void LevelSystem::Load(FieldReader& f) {
  f.Ref("cam", cam);
  f.OptionalRef("selectionOutline", selectionOutline);
  f.RefTo<WeaponSystem>("weaponSystem", weaponSystem);
  f.Ref("UISystem", UISystem);
  f.OptionalRef("soundSystem", soundSystem);
  f.OptionalRef("lockNote", lockNote);
  f.Refs("levels", levels);
  if (levels.size() > size_t(kLevelCount)) f.Fail("levels", "there are 18 levels at most");
  if (f.Has("levelButtons")) f.Refs("levelButtons", levelButtons);
  if (levelButtons.size() > size_t(kLevelCount)) f.Fail("levelButtons", "there are 18 levels at most");
}

const UiActionTable<LevelSystem>& LevelSystem::UiActions() {
  static const UiActionTable<LevelSystem> table = {
      {"ChangeLevel", &LevelSystem::ChangeLevel, UiValue::Required},
      {"RefusedLevel", &LevelSystem::RefusedLevel, UiValue::Required},
  };
  return table;
}

// The level of the first prestige upgrade is the highest LevelId it has opened: at level 3, ids 0
// to 3 are free and 4 is locked. Without PrestigeUpgrades only level 0 is free. Ids out of range
// count as not locked.
bool LevelSystem::PrestigeLocked(int32_t id) const {
  if (id < 0 || id >= kLevelCount) return false;
  auto* prestige = ComponentAt<PrestigeUpgrades>(GetScene(), UISystem);
  return id > (prestige ? prestige->GetUpgradeLevel(0) : 0);
}

void LevelSystem::RefusedLevel(int32_t id) {
  if (!PrestigeLocked(id) || size_t(id) >= levelButtons.size()) return;
  auto* note = ComponentAt<LockNote>(GetScene(), lockNote);
  GameObject* button = GetScene().Get(levelButtons[size_t(id)]);
  if (!note || !button) return;
  if (auto box = UiRect::BoxOf(*button)) note->Show({box->Center().x, box->min.y});
}

void LevelSystem::ChangeLevel(int32_t id) {
  if (id < 0 || size_t(id) >= levels.size() || !GetScene().Exists(levels[size_t(id)])) return;
  Scene& scene = GetScene();
  if (currentLevel != -1)
    if (auto* sound = ComponentAt<SoundSystem>(scene, soundSystem)) sound->PlayClick();
  auto* weapons = ComponentAt<WeaponSystem>(scene, weaponSystem);
  auto* menus = ComponentAt<UpgradeSystem>(scene, UISystem);
  bool hasKind = weapons && weapons->GetLevelWeapon(id);
  // A level without a kind has no weapon to upgrade, so an open menu is closed before the level
  // changes under it.
  if (!hasKind && menus) menus->CloseUpgradeMenu();
  currentLevel = id;
  MoveCamera(id);
  MoveOutline(id);
  if (auto* selection = ComponentAt<WeaponSelection>(scene, UISystem)) selection->CheckWeaponSelection(id);
  if (!menus) return;
  menus->SetUpgradedLevel(id);
  menus->AllowOpening(hasKind);
  // hasKind is true only when weapons is not null, so the pointer needs no second check.
  if (hasKind) menus->SetUpgradedWeapon(weapons->GetLevelWeaponID(id));
}

// Relies on the range check in ChangeLevel: levels is indexed here without another one.
void LevelSystem::MoveCamera(int32_t id) {
  GameObject* camera = GetScene().Get(cam);
  GameObject* level = GetScene().Get(levels[size_t(id)]);
  if (!camera || !level) return;
  Vec3 p = level->WorldPosition();
  camera->SetWorldPosition({p.x, p.y, kCameraDepth});
}

// The outline and the buttons share a parent, so the outline takes the button's
// local position (for UI objects, the offset from their common anchor).
void LevelSystem::MoveOutline(int32_t id) {
  GameObject* outline = GetScene().Get(selectionOutline);
  GameObject* button = size_t(id) < levelButtons.size() ? GetScene().Get(levelButtons[size_t(id)]) : nullptr;
  if (!outline || !button) return;
  if (outline->Parent() == button->Parent()) outline->SetLocalPosition(button->LocalPosition());
  else outline->SetWorldPosition(button->WorldPosition());
  // A level chosen from outside the row (start-up, a reset) brings its button into view.
  for (GameObject* o = button->Parent(); o; o = o->Parent())
    if (auto* row = o->GetComponent<ScrollView>()) {
      // Only the nearest scroll view above the button moves; one further out stays as it is.
      row->ScrollTo(button->Handle());
      break;
    }
}

}  // namespace sf
