#include "progression/ProgressionComponents.h"

namespace sf {

void RegisterProgressionComponents(ComponentRegistry& registry) {
}

}  // namespace sf
