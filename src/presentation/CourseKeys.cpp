/*
 * Turns key presses into the calls that course and menu buttons lead to. Update polls a fixed key
 * list and passes each pressed key to Press, which gives up while another window is shown. Start
 * looks up both targets once, and a missing one just leaves its keys without effect.
 */
#include "presentation/CourseKeys.h"

#include "core/Catalogue.h"
#include "platform/Engine.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "progression/LevelSystem.h"
#include "progression/UpgradeSystem.h"
#include "services/WindowPanel.h"

namespace sf {

namespace {

constexpr std::string_view kKeys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "Left", "Right", "U", "L"};

}  // namespace

void CourseKeys::Load(FieldReader& f) { f.OptionalRef("levelSystem", levelSystem); }

void CourseKeys::Start() {
  GameObject* l = GetScene().Get(levelSystem);
  levels_ = l ? l->GetComponent<LevelSystem>() : nullptr;
  menus_ = Object().GetComponent<UpgradeSystem>();
}

void CourseKeys::Update(float) {
  const Input& in = GetEngine().GetInput();
  for (std::string_view k : kKeys)
    if (in.KeyPressed(k)) Press(k);
}

// The upgrade menu's own window is left out of the check, so U and L still work while it is open.
bool CourseKeys::OtherWindowShown() const {
  for (const auto& c : Object().Components())
    if (auto* w = dynamic_cast<const WindowPanel*>(c.get()); w && !c->IsRemoved() && w->WindowShown() &&
                                                               c.get() != static_cast<const Component*>(menus_))
      return true;
  return false;
}

void CourseKeys::Press(std::string_view key) {
  if (OtherWindowShown()) return;
  if (key == "U" || key == "L") {
    if (menus_) menus_->OpenUpgradeMenu(key == "U" ? 0 : 1);
    return;
  }
  if (!levels_) return;
  int current = levels_->GetCurrentLevel();
  // Course ids count from 0: "1" gives 0, "9" gives 8 and "0" gives 9.
  if (key == "Left") ShowCourse(current - 1);
  else if (key == "Right") ShowCourse(current + 1);
  else if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') ShowCourse(key[0] == '0' ? 9 : key[0] - '1');
}

void CourseKeys::ShowCourse(int id) {
  // Stepping past either end does nothing rather than wrapping round.
  if (id < 0 || id >= kLevelCount || id == levels_->GetCurrentLevel()) return;
  // As the tap on the course's button: a shut course says why instead of opening.
  if (levels_->PrestigeLocked(id)) levels_->RefusedLevel(id);
  else levels_->ChangeLevel(id);
}

}  // namespace sf
