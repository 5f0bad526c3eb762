/*
 * Fills a screen of weapon buttons and decides when that screen is visible. CheckWeaponSelection
 * and SelectWeapon record in wanted_ whether the level needs the screen; Apply, run again on each
 * update, combines that with Covered and switches the screen object when the outcome changes. What
 * can be chosen is not stored here: ClearWeaponSelection rebuilds the buttons from the prestige
 * level and the assignments in WeaponSystem, and SelectWeapon then disables just the button
 * picked.
 */
#include "progression/WeaponSelection.h"

#include "core/SceneRefs.h"
#include "platform/ui/Button.h"
#include "platform/scene/FieldReader.h"
#include "platform/ui/Image.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "services/LockNote.h"
#include "services/SoundSystem.h"
#include "progression/ButtonGraphics.h"
#include "progression/PrestigeSystem.h"
#include "progression/PrestigeUpgrades.h"
#include "progression/TutorialState.h"
#include "progression/WeaponSystem.h"
#include "services/WindowPanel.h"

namespace sf {

WeaponSelection::WeaponSelection() {
  for (size_t i = 0; i < weaponNames.size(); ++i) weaponNames[i] = std::string(kWeaponNames[i]);
}

void WeaponSelection::Load(FieldReader& f) {
  f.Refs("weaponSelectionButtons", weaponSelectionButtons);
  // Lock, Offer and SelectWeapon use a weapon id directly as an index into this list, so it needs
  // exactly one entry per kind.
  if (weaponSelectionButtons.size() != size_t(kWeaponCount))
    f.Fail("weaponSelectionButtons", "expected one button per weapon kind, 18 in all");
  f.Ref("weaponSelectionScreen", weaponSelectionScreen);
  f.Ref("weaponSystem", weaponSystem);
  f.OptionalRef("soundSystem", soundSystem);
  f.OptionalRef("lockNote", lockNote);
  weaponLock = ReadPicture(f, "weaponLock");
  std::vector<Picture> sprites = ReadPictures(f, "weaponSprites");
  // The copy below writes as many pictures as were read into an array of fixed size, so the two
  // counts have to agree first.
  if (sprites.size() != weaponSprites.size()) f.Fail("weaponSprites", "expected one picture per weapon kind, 18 in all");
  std::copy(sprites.begin(), sprites.end(), weaponSprites.begin());
}

void WeaponSelection::Start() {
  // A level may already have called CheckWeaponSelection by now; decided_ is then true and its
  // choice stands instead of the screen's state in the scene.
  ClearWeaponSelection();
  // Until a level comes on screen, the screen is as the data left it.
  if (!decided_) {
    GameObject* screen = GetScene().Get(weaponSelectionScreen);
    wanted_ = screen && screen->ActiveSelf();
  }
  Apply();
}

void WeaponSelection::Update(float) { Apply(); }

bool WeaponSelection::Covered() {
  if (!resolved_) {
    // Start-up may hide the screen before the components start.
    resolved_ = true;
    // The lookup happens once, on first use. A component not found here stays null, and its window
    // then does not count as covering the screen.
    tutorial_ = Object().GetComponent<TutorialState>();
    prestige_ = Object().GetComponent<PrestigeSystem>();
    shop_ = Object().GetComponent<PrestigeUpgrades>();
  }
  return AnyWindowShown(Object()) || (tutorial_ && tutorial_->TutorialShown()) ||
         (prestige_ && prestige_->GetPrestigeStatus()) || (shop_ && shop_->GetPrestigeUpgradesStatus());
}

void WeaponSelection::Apply() {
  GameObject* screen = GetScene().Get(weaponSelectionScreen);
  if (!screen) return;
  // Only a change of what the screen should be touches it.
  int shown = wanted_ && !Covered();
  // Covering the screen leaves wanted_ alone. With wanted_ true, a window opening takes the value
  // from 1 to 0 and hides the screen once; when it closes the value is 1 again and the screen
  // returns by itself.
  if (shown == applied_) return;
  applied_ = shown;
  screen->SetActive(shown);
}

const UiActionTable<WeaponSelection>& WeaponSelection::UiActions() {
  static const UiActionTable<WeaponSelection> table = {
      {"SelectWeapon", &WeaponSelection::SelectWeapon, UiValue::Required},
      {"RefusedWeapon", &WeaponSelection::RefusedWeapon, UiValue::Required},
  };
  return table;
}

// At upgrade level 2, kinds 0 to 2 are open and kind 3 is locked. Without PrestigeUpgrades the
// level counts as 0, leaving kind 0 open. An id outside the range is reported as not locked.
bool WeaponSelection::PrestigeLocked(int32_t id) const {
  if (id < 0 || id >= kWeaponCount) return false;
  auto* prestige = Object().GetComponent<PrestigeUpgrades>();
  return id > (prestige ? prestige->GetUpgradeLevel(0) : 0);
}

void WeaponSelection::RefusedWeapon(int32_t id) {
  if (!PrestigeLocked(id) || size_t(id) >= weaponSelectionButtons.size()) return;
  auto* note = ComponentAt<LockNote>(GetScene(), lockNote);
  GameObject* button = GetScene().Get(weaponSelectionButtons[size_t(id)]);
  if (!note || !button) return;
  // The note is anchored at the middle of the button's width on its min.y edge; a button without a
  // box shows no note.
  if (auto box = UiRect::BoxOf(*button)) note->Show({box->Center().x, box->min.y});
}

namespace {

void ShowOnButton(const Scene& scene, ObjectHandle button, const std::string& text, const Picture& picture) {
  GameObject* b = scene.Get(button);
  if (!b) return;
  if (GameObject* label = b->FindChild(names::kWeaponText))
    if (auto* t = label->GetComponent<TextLabel>()) t->SetText(text);
  if (GameObject* image = b->FindChild(names::kWeaponImage))
    if (auto* i = image->GetComponent<Image>()) i->SetPicture(picture);
}

void EnableButton(const Scene& scene, ObjectHandle button, bool enabled) {
  if (auto* b = ComponentAt<Button>(scene, button)) b->SetEnabled(enabled);
}

}  // namespace

void WeaponSelection::Lock(int32_t id) {
  EnableButton(GetScene(), weaponSelectionButtons[size_t(id)], false);
  ShowOnButton(GetScene(), weaponSelectionButtons[size_t(id)], std::string(kLockedText), weaponLock);
}

// With `choosable` false the button still gets the kind's name and picture, which tells a taken
// kind from a locked one.
void WeaponSelection::Offer(int32_t id, bool choosable) {
  ShowOnButton(GetScene(), weaponSelectionButtons[size_t(id)], weaponNames[size_t(id)], weaponSprites[size_t(id)]);
  EnableButton(GetScene(), weaponSelectionButtons[size_t(id)], choosable);
}

void WeaponSelection::ClearWeaponSelection() {
  if (weaponSelectionButtons.size() != size_t(kWeaponCount)) return;
  for (int32_t id = 0; id < kWeaponCount; ++id) Lock(id);
  auto* prestige = Object().GetComponent<PrestigeUpgrades>();
  int32_t unlocked = prestige ? prestige->GetUpgradeLevel(0) : 0;
  auto* weapons = ComponentAt<WeaponSystem>(GetScene(), weaponSystem);
  // With upgrade level 2 and kind 1 already assigned, kinds 0 and 2 become choosable, kind 1 is
  // shown but disabled, and 3 upward stay as the first loop locked them. The second bound stops an
  // upgrade level beyond the last kind from running off the list.
  for (int32_t id = 0; id <= unlocked && id < kWeaponCount; ++id)
    Offer(id, !(weapons && weapons->GetAssignStatus(id)));
}

// Here `id` is a level, not a weapon kind. The test is for a template, so a level whose kind has
// no template opens the screen just like a level without a kind.
void WeaponSelection::CheckWeaponSelection(int32_t id) {
  auto* weapons = ComponentAt<WeaponSystem>(GetScene(), weaponSystem);
  GameObject* kind = weapons ? weapons->GetLevelWeapon(id) : nullptr;
  auto* button = Object().GetComponent<ButtonGraphics>();
  SetScreenShown(!kind);
  if (!button) return;
  // The kind's whole picture, as giving the kind showed it: the template's own sprite
  // is the turret's base alone, its barrel being a child of its own.
  if (!kind)
    button->ResetButtonWeapon();
  else
    button->ChangeButtonWeapon(weapons->GetLevelWeaponID(id));
}

// Reports what is really on screen, so it is false while another window covers a screen that
// WantsScreen still asks for.
bool WeaponSelection::GetWeaponSelectionScreenStatus() const {
  GameObject* screen = GetScene().Get(weaponSelectionScreen);
  return screen && screen->ActiveInHierarchy();
}

void WeaponSelection::SelectWeapon(int32_t id) {
  if (id < 0 || id >= kWeaponCount) return;
  if (auto* sound = ComponentAt<SoundSystem>(GetScene(), soundSystem)) sound->PlayClick();
  if (auto* weapons = ComponentAt<WeaponSystem>(GetScene(), weaponSystem)) weapons->AssignWeapon(id);
  // An assigned kind keeps its name and picture and only loses its enabled state, as Offer would
  // leave it, so the other buttons need no rebuild.
  EnableButton(GetScene(), weaponSelectionButtons[size_t(id)], false);
  SetScreenShown(false);
}

void WeaponSelection::SetScreenShown(bool shown) {
  decided_ = true;
  wanted_ = shown;
  // The value -1 equals neither 0 nor 1, so Apply gets past its comparison and sets the screen
  // even if other code switched it meanwhile. Covered still has its say.
  applied_ = -1;  // a level's own call always sets the screen
  Apply();
}

}  // namespace sf
