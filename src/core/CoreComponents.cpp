/*
 * Defines the registration function for core components; its body registers nothing.
 */
#include "core/CoreComponents.h"

namespace sf {

void RegisterCoreComponents(ComponentRegistry& registry) {
}

}  // namespace sf
