#include "weapons/Virus.h"

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "weapons/Virused.h"

namespace sf {

void Virus::Load(FieldReader& f) { f.Ref("virusPS", virusPS); }

void Virus::OnCollisionEnter(GameObject& other) { Virused::Infect(other, virusPS, settings); }

// A body whose infection has run out meanwhile carries none: nothing to restart.
void Virus::OnCollisionExit(GameObject& other) {
  if (Virused* v = other.GetComponent<Virused>(); v && v->IsAlive()) v->StartDecay();
}

}  // namespace sf
