/*
 * Reads AdSystem's one scene reference, which may be left out.
 */
#include "ads/AdSystem.h"

#include "platform/scene/FieldReader.h"

namespace sf {

void AdSystem::Load(FieldReader& f) { f.OptionalRef("UISystem", UISystem); }

}  // namespace sf
