#include "presentation/PresentationComponents.h"

namespace sf {

void RegisterPresentationComponents(ComponentRegistry& registry) {
}

}  // namespace sf
