/*
 * Switches upgrade menus and the pages inside them by activating and deactivating scene objects.
 * `canOpen` gates the opening, and `curOpen` remembers which menu is showing, so that a second
 * press can close it. Pages are chosen separately through ShowOnly and do not depend on a menu
 * being open.
 */
#include "progression/UpgradeSystem.h"

#include "core/SceneRefs.h"
#include "platform/scene/FieldReader.h"
#include "platform/ui/Button.h"
#include "services/SoundSystem.h"

namespace sf {

void UpgradeSystem::Load(FieldReader& f) {
  f.OptionalRef("soundSystem", soundSystem);
  if (f.Has("upgradeMenus")) f.Refs("upgradeMenus", upgradeMenus);
  if (f.Has("weaponUpgradeTabs")) f.Refs("weaponUpgradeTabs", weaponUpgradeTabs);
  if (f.Has("levelUpgradeTabs")) f.Refs("levelUpgradeTabs", levelUpgradeTabs);
  if (f.Has("menuButtons")) f.Refs("menuButtons", menuButtons);
}

const UiActionTable<UpgradeSystem>& UpgradeSystem::UiActions() {
  static const UiActionTable<UpgradeSystem> table = {
      {"OpenUpgradeMenu", &UpgradeSystem::OpenUpgradeMenu, UiValue::Required},
      {"CloseUpgradeMenu", &UpgradeSystem::CloseUpgradeMenu},
  };
  return table;
}

// Changes only the flag and the buttons; a menu already open stays until it is closed.
void UpgradeSystem::AllowOpening(bool status) {
  canOpen = status;
  for (ObjectHandle h : menuButtons)
    if (auto* button = ComponentAt<Button>(GetScene(), h)) button->SetEnabled(status);
}

void UpgradeSystem::OpenUpgradeMenu(int32_t id) {
  if (!canOpen) return;
  // Played before the toggle test, so closing by the button sounds too, while a direct
  // CloseUpgradeMenu is silent.
  if (auto* sound = ComponentAt<SoundSystem>(GetScene(), soundSystem)) sound->PlayWhoosh();
  if (id == curOpen) {
    CloseUpgradeMenu();
    return;
  }
  // With menu 0 open, a press for 1 hides 0, shows 1 and stores 1; pressing 1 again ends at -1.
  if (curOpen >= 0 && size_t(curOpen) < upgradeMenus.size())
    if (GameObject* open = GetScene().Get(upgradeMenus[size_t(curOpen)])) open->SetActive(false);
  if (id >= 0 && size_t(id) < upgradeMenus.size())
    if (GameObject* menu = GetScene().Get(upgradeMenus[size_t(id)])) menu->SetActive(true);
  curOpen = id;
}

void UpgradeSystem::CloseUpgradeMenu() {
  curOpen = -1;
  // Hides the whole list, not just `curOpen`, so a menu activated some other way is closed as
  // well.
  for (ObjectHandle h : upgradeMenus)
    if (GameObject* menu = GetScene().Get(h)) menu->SetActive(false);
}

// An id that matches no index, such as -1, hides every page.
void UpgradeSystem::ShowOnly(const std::vector<ObjectHandle>& pages, int32_t id) {
  for (size_t i = 0; i < pages.size(); ++i)
    if (GameObject* page = GetScene().Get(pages[i])) page->SetActive(int32_t(i) == id);
}

void UpgradeSystem::SetUpgradedWeapon(int32_t id) { ShowOnly(weaponUpgradeTabs, id); }

void UpgradeSystem::SetUpgradedLevel(int32_t id) { ShowOnly(levelUpgradeTabs, id); }

}  // namespace sf
