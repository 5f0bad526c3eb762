#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UiActionTable.h"

namespace sf {

/// The level on screen. The 18 courses stand side by side; changing the level moves
/// the camera onto the course, the selection outline onto its button in the level
/// row, and puts the weapon selection and the upgrade menus in step with it.
///
/// The level buttons call ChangeLevel through the scene data's button actions
/// ("ChangeLevel" with the LevelId); a tap on a button that is still locked calls
/// "RefusedLevel", which shows the lock note over it while prestige has not opened it.
class LevelSystem : public ComponentBase<LevelSystem>, public UiActionHandler<LevelSystem> {
 public:
  static constexpr std::string_view kTypeName = "LevelSystem";
  /// The camera's depth in front of the courses.
  static constexpr float kCameraDepth = -10;

  /// LevelId on screen; -1 until the first change.
  int32_t currentLevel = -1;
  /// Set in the scene: the main camera, the frame over the current level's button,
  /// the objects carrying WeaponSystem, the screen components and SoundSystem.
  ObjectHandle cam;
  ObjectHandle selectionOutline;
  ObjectHandle weaponSystem;
  ObjectHandle UISystem;
  ObjectHandle soundSystem;
  /// Optional: the object carrying LockNote.
  ObjectHandle lockNote;
  /// Set in the scene: the level buttons and the root object of each level, by LevelId.
  std::vector<ObjectHandle> levelButtons;
  std::vector<ObjectHandle> levels;

  /// Shows level `id` (an id with no level root is ignored). The first change after
  /// start-up is silent; every later one clicks.
  void ChangeLevel(int32_t id);
  int32_t GetCurrentLevel() const { return currentLevel; }
  /// Level `id` waits for prestige upgrade 1 to open it.
  bool PrestigeLocked(int32_t id) const;
  /// A tap on level `id`'s button while it was disabled: the lock note when prestige is
  /// what keeps it shut.
  void RefusedLevel(int32_t id);

  /// The buttons' actions, each named once.
  static const UiActionTable<LevelSystem>& UiActions();
  void Load(FieldReader& f) override;

 private:
  void MoveCamera(int32_t id);
  void MoveOutline(int32_t id);
};

}  // namespace sf
