#pragma once
#include "platform/scene/ComponentRegistry.h"

namespace sf {

/// Registers every component type the engine itself provides (bodies and colliders,
/// renderers, UI controls, audio), so scene data can name them. Game folders register
/// their own types beside these.
void RegisterPlatformComponents(ComponentRegistry& registry);

}  // namespace sf
