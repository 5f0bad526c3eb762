#pragma once
#include "platform/scene/ComponentRegistry.h"

namespace sf {

/// Registers every component type of the presentation/ and services/ folders that scene data may name.
void RegisterPresentationComponents(ComponentRegistry& registry);

}  // namespace sf
