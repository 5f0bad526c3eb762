/*
 * Removes whatever enters the trigger, without paying anything for it.
 */
#include "core/CheckFail.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace sf {

void CheckFail::OnTriggerEnter(GameObject& other) { GetScene().Destroy(other); }

}  // namespace sf
