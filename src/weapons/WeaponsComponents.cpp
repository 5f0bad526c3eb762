#include "weapons/WeaponsComponents.h"

namespace sf {

void RegisterWeaponsComponents(ComponentRegistry& registry) {
}

}  // namespace sf
