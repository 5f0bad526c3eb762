#pragma once
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace sf {

class LevelSystem;
class UpgradeSystem;

/// The desktop's keys for moving about, for the screen components on its object
/// ("UISystem"): the number keys 1-9 and 0 show courses 1 to 10, the left and right
/// arrows the course before and after; U and L open (or close) the weapon and the
/// level upgrade menu. Each does what the tap on its button does: a course that
/// prestige keeps shut shows its lock note, and a menu opens only where its button
/// would. While another window is open (settings, tutorial, prestige, welcome back)
/// they do nothing.
class CourseKeys : public ComponentBase<CourseKeys> {
 public:
  static constexpr std::string_view kTypeName = "CourseKeys";

  /// Set in the scene: the object carrying LevelSystem.
  ObjectHandle levelSystem;

  void Load(FieldReader& f) override;
  void Start() override;
  void Update(float dt) override;

  /// What the key `key` does now ("1", "Left", "U", ...).
  void Press(std::string_view key);

 private:
  void ShowCourse(int id);
  bool OtherWindowShown() const;

  LevelSystem* levels_ = nullptr;
  UpgradeSystem* menus_ = nullptr;
};

}  // namespace sf
