#include "persistence/OfflineIncome.h"

#include "platform/FieldReader.h"
#include "platform/GameObject.h"

namespace sf {

void OfflineIncome::Load(FieldReader& f) { f.OptionalRef("offlineMenu", offlineMenu); }

bool OfflineIncome::GetOfflineMenuStatus() const {
  GameObject* menu = GetScene().Get(offlineMenu);
  return menu && menu->ActiveInHierarchy();
}

}  // namespace sf
