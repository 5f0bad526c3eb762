#include "weapons/Poison.h"

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "weapons/Poisoned.h"

namespace sf {

void Poison::Load(FieldReader& f) { f.Ref("poisonPS", poisonPS); }

void Poison::OnCollisionEnter(GameObject& other) {
  if (Poisoned* p = other.GetComponent<Poisoned>()) {
    p->StopDecay();
    return;
  }
  Poisoned& p = other.AddComponent<Poisoned>();
  p.SetPoisonPS(poisonPS);
  p.SetSettings(settings);
}

// A body whose poisoning has run out meanwhile carries none: nothing to restart.
void Poison::OnCollisionExit(GameObject& other) {
  if (Poisoned* p = other.GetComponent<Poisoned>(); p && p->IsAlive()) p->StartDecay();
}

}  // namespace sf
