#pragma once
#include "platform/scene/ComponentRegistry.h"

namespace sf {

/// Registers every component type of the weapons/ folder that scene data may name.
void RegisterWeaponsComponents(ComponentRegistry& registry);

}  // namespace sf
