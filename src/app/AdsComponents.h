#pragma once
#include "platform/scene/ComponentRegistry.h"

namespace sf {

/// Registers every component type of the ads/ folder that scene data may name.
void RegisterAdsComponents(ComponentRegistry& registry);

}  // namespace sf
