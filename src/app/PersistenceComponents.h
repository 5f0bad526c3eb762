#pragma once
#include "platform/scene/ComponentRegistry.h"

namespace sf {

/// Registers every component type of the persistence/ folder that scene data may name.
void RegisterPersistenceComponents(ComponentRegistry& registry);

}  // namespace sf
