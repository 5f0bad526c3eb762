#include "presentation/PresentationComponents.h"

#include "presentation/Settings.h"
#include "presentation/SoundSystem.h"

namespace sf {

void RegisterPresentationComponents(ComponentRegistry& registry) {
  registry.Register<Settings>();
  registry.Register<SoundSystem>();
}

}  // namespace sf
