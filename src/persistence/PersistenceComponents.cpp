#include "persistence/PersistenceComponents.h"

#include "persistence/OfflineIncome.h"

namespace sf {

void RegisterPersistenceComponents(ComponentRegistry& registry) {
  registry.Register<OfflineIncome>();
}

}  // namespace sf
