/*
 * Hands the registry one component type per template call, so each type is fixed at compile time
 * and its header has to be included here. Nothing in this code finds types by itself: a new
 * component needs both its include and its own Register line.
 */
#include "app/PresentationComponents.h"

#include "services/LockNote.h"
#include "services/TapRefusal.h"
#include "services/ScoreFeedback.h"
#include "presentation/CourseKeys.h"
#include "presentation/NotationSetting.h"
#include "presentation/SaveTransferMenu.h"
#include "presentation/Settings.h"
#include "services/SpotFeedback.h"
#include "services/SoundSystem.h"
#include "presentation/Tutorial.h"
#include "presentation/StatisticsWindow.h"
#include "presentation/WindowKeys.h"

namespace sf {

void RegisterPresentationComponents(ComponentRegistry& registry) {
  registry.Register<LockNote>();
  registry.Register<TapRefusal>();
  registry.Register<ScoreFeedback>();
  registry.Register<CourseKeys>();
  registry.Register<NotationSetting>();
  registry.Register<SaveTransferMenu>();
  registry.Register<Settings>();
  registry.Register<StatisticsWindow>();
  registry.Register<SoundSystem>();
  registry.Register<SpotFeedback>();
  registry.Register<Tutorial>();
  registry.Register<WindowKeys>();
}

}  // namespace sf
