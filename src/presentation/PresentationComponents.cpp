/*
 * Registers the presentation component types with the given registry in a single call, one line
 * per type; a new presentation component needs its own line here to be registered along with the
 * others.
 */
#include "presentation/PresentationComponents.h"

#include "presentation/LockNote.h"
#include "presentation/ScoreFeedback.h"
#include "presentation/Settings.h"
#include "presentation/SpotFeedback.h"
#include "presentation/SoundSystem.h"
#include "presentation/Tutorial.h"
#include "presentation/WindowKeys.h"

namespace sf {

void RegisterPresentationComponents(ComponentRegistry& registry) {
  registry.Register<LockNote>();
  registry.Register<ScoreFeedback>();
  registry.Register<Settings>();
  registry.Register<SoundSystem>();
  registry.Register<SpotFeedback>();
  registry.Register<Tutorial>();
  registry.Register<WindowKeys>();
}

}  // namespace sf
