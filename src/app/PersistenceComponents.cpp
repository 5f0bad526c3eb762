/*
 * Adds the persistence component types to the caller's registry, one call per type.
 */
#include "app/PersistenceComponents.h"

#include "persistence/AutoSave.h"
#include "persistence/OfflineIncome.h"
#include "persistence/TempStuff.h"

namespace sf {

void RegisterPersistenceComponents(ComponentRegistry& registry) {
  // A new type that scenes name needs its own line here.
  registry.Register<OfflineIncome>();
  registry.Register<AutoSave>();
  registry.Register<TempStuff>();
}

}  // namespace sf
