/*
 * Adds AdSystem to the component registry that the caller passes in.
 */
#include "ads/AdsComponents.h"

#include "ads/AdSystem.h"

namespace sf {

void RegisterAdsComponents(ComponentRegistry& registry) { registry.Register<AdSystem>(); }

}  // namespace sf
