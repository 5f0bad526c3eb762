/*
 * Adds the two ad component types to the registry it is given.
 */
#include "app/AdsComponents.h"

#include "ads/AdDouble.h"
#include "ads/AdSystem.h"

namespace sf {

void RegisterAdsComponents(ComponentRegistry& registry) {
  registry.Register<AdSystem>();
  registry.Register<AdDouble>();
}

}  // namespace sf
