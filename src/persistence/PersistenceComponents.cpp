#include "persistence/PersistenceComponents.h"

namespace sf {

void RegisterPersistenceComponents(ComponentRegistry& registry) {
}

}  // namespace sf
