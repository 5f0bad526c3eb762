/*
 * Registers the two scene components of this folder, OfflineIncome and AutoSave, with the
 * registry.
 */
#include "persistence/PersistenceComponents.h"

#include "persistence/AutoSave.h"
#include "persistence/OfflineIncome.h"

namespace sf {

void RegisterPersistenceComponents(ComponentRegistry& registry) {
  registry.Register<OfflineIncome>();
  registry.Register<AutoSave>();
}

}  // namespace sf
