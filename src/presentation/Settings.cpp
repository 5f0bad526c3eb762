#include "presentation/Settings.h"

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace sf {

void Settings::Load(FieldReader& f) { f.OptionalRef("settingsMenu", settingsMenu); }

bool Settings::GetSettingsStatus() const {
  GameObject* menu = GetScene().Get(settingsMenu);
  return menu && menu->ActiveInHierarchy();
}

}  // namespace sf
