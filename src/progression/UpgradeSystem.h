#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UiActionTable.h"
#include "services/WindowPanel.h"

namespace sf {

/// Opens and closes the upgrade menus, one at a time, and shows inside them the page
/// of the current level's weapon kind and of the current level. Menus open only
/// while the current level has a weapon kind (`canOpen`).
///
/// The menu buttons call "OpenUpgradeMenu" with their menu's index through the scene
/// data's button actions; pressing the open menu's button again closes it.
class UpgradeSystem : public ComponentBase<UpgradeSystem>, public UiActionHandler<UpgradeSystem>, public WindowPanel {
 public:
  static constexpr std::string_view kTypeName = "UpgradeSystem";

  /// Upgrade menus may open.
  bool canOpen = false;
  /// Index of the open menu in `upgradeMenus`, or -1 when none is open.
  int32_t curOpen = -1;
  /// Set in the scene: the object carrying SoundSystem, the menus, one page per
  /// weapon kind (by WeaponId) and one page per level (by LevelId).
  ObjectHandle soundSystem;
  std::vector<ObjectHandle> upgradeMenus;
  std::vector<ObjectHandle> weaponUpgradeTabs;
  std::vector<ObjectHandle> levelUpgradeTabs;
  /// Set in the scene: the buttons that open the menus; drawn disabled while the
  /// menus cannot open, so they do not look live on a level without a kind.
  std::vector<ObjectHandle> menuButtons;

  /// Opens menu `id`, switches to it from another, or closes it when it is the open
  /// one; one whoosh each time. Nothing, not even the sound, while `canOpen` is false.
  void OpenUpgradeMenu(int32_t id);
  /// Hides every menu.
  void CloseUpgradeMenu();
  /// `canOpen` becomes `status`; the menu buttons are enabled to match.
  void AllowOpening(bool status);
  /// Shows page `id` of the weapon kinds and hides the others.
  void SetUpgradedWeapon(int32_t id);
  /// Shows page `id` of the levels and hides the others.
  void SetUpgradedLevel(int32_t id);
  bool CheckOpened() const { return curOpen != -1; }
  bool WindowShown() const override { return CheckOpened(); }

  /// The buttons' actions, each named once.
  static const UiActionTable<UpgradeSystem>& UiActions();
  void Load(FieldReader& f) override;

 private:
  void ShowOnly(const std::vector<ObjectHandle>& pages, int32_t id);
};

}  // namespace sf
