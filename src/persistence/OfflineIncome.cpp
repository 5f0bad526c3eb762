#include "persistence/OfflineIncome.h"

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace sf {

void OfflineIncome::Load(FieldReader& f) { f.OptionalRef("offlineMenu", offlineMenu); }

bool OfflineIncome::GetOfflineMenuStatus() const {
  GameObject* menu = GetScene().Get(offlineMenu);
  return menu && menu->ActiveInHierarchy();
}

}  // namespace sf
