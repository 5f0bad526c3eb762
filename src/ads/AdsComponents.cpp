#include "ads/AdsComponents.h"

namespace sf {

void RegisterAdsComponents(ComponentRegistry& registry) {
}

}  // namespace sf
