#include "core/CheckFail.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace sf {

void CheckFail::OnTriggerEnter(GameObject& other) { GetScene().Destroy(other); }

}  // namespace sf
