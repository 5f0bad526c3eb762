#pragma once
#include "platform/scene/ComponentRegistry.h"

namespace sf {

/// Registers every component type of the progression/ folder that scene data may name.
void RegisterProgressionComponents(ComponentRegistry& registry);

}  // namespace sf
