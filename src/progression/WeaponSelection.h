#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Catalogue.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/render/Picture.h"
#include "platform/ui/UiActionTable.h"

namespace sf {

class PrestigeSystem;
class PrestigeUpgrades;
class TutorialState;

/// The weapon selection screen, shown over a level that has no weapon kind: 18
/// buttons, one per kind. Prestige upgrade 1 at level U offers kinds 0 to U; a kind
/// already given to a level shows its name and picture but cannot be chosen, and a
/// kind not yet unlocked shows "?" and the lock.
///
/// The buttons call "SelectWeapon" with their WeaponId through the scene data's button
/// actions, and "RefusedWeapon" when tapped while disabled: a kind prestige has not
/// unlocked answers with the lock note; a kind taken by another level stays silent. Each button has a label child "WeaponText" and an image child "WeaponImage".
class WeaponSelection : public ComponentBase<WeaponSelection>, public UiActionHandler<WeaponSelection> {
 public:
  static constexpr std::string_view kTypeName = "WeaponSelection";
  static constexpr std::string_view kLockedText = "?";

  /// Display names by WeaponId.
  std::array<std::string, kWeaponCount> weaponNames;
  /// Set in the scene.
  std::vector<ObjectHandle> weaponSelectionButtons;
  ObjectHandle weaponSelectionScreen;
  ObjectHandle weaponSystem;
  ObjectHandle soundSystem;
  /// Optional: the object carrying LockNote.
  ObjectHandle lockNote;
  Picture weaponLock;
  std::array<Picture, kWeaponCount> weaponSprites;

  WeaponSelection();

  /// Locks every button, then offers the kinds prestige upgrade 1 has unlocked.
  void ClearWeaponSelection();
  /// Level `id` came on screen: the screen hides (and the weapon button shows the
  /// kind) when the level has a kind, and opens (the button shows the empty spot)
  /// when it has none.
  void CheckWeaponSelection(int32_t id);
  /// The selection screen is active in the scene.
  bool GetWeaponSelectionScreenStatus() const;
  /// The current level has no kind, so the screen is shown unless another window is
  /// (then it waits under none and comes back when that one closes).
  bool WantsScreen() const { return wanted_; }
  /// Gives kind `id` to the current level and hides the screen.
  void SelectWeapon(int32_t id);
  /// Kind `id` waits for prestige upgrade 1 to offer it.
  bool PrestigeLocked(int32_t id) const;
  /// A tap on kind `id`'s button while it was disabled.
  void RefusedWeapon(int32_t id);

  /// The buttons show the game's state from the first frame, whatever the data says.
  void Start() override;
  /// One window at a time: the screen steps aside while the settings, the tutorial, a
  /// prestige window or the welcome back is shown.
  void Update(float dt) override;
  /// The buttons' actions, each named once.
  static const UiActionTable<WeaponSelection>& UiActions();
  void Load(FieldReader& f) override;

 private:
  void Lock(int32_t id);
  void Offer(int32_t id, bool choosable);
  void SetScreenShown(bool shown);
  /// Another window is on screen (the selection's own object carries them all).
  bool Covered();
  void Apply();
  bool wanted_ = true;
  bool decided_ = false;
  /// What Apply last made of the screen: -1 before the first time, else shown or not.
  int applied_ = -1;
  bool resolved_ = false;
  const TutorialState* tutorial_ = nullptr;
  const PrestigeSystem* prestige_ = nullptr;
  const PrestigeUpgrades* shop_ = nullptr;
};

}  // namespace sf
