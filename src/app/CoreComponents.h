#pragma once
#include "platform/scene/ComponentRegistry.h"

namespace sf {

/// Registers every component type of the core/ folder that scene data may name.
void RegisterCoreComponents(ComponentRegistry& registry);

}  // namespace sf
