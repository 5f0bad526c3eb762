/*
 * Forwards contacts to the infection code: a begin infects the body with this weapon's effect and
 * settings, an end goes to Affliction.
 */
#include "weapons/Virus.h"

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "weapons/Virused.h"

namespace sf {

void Virus::Load(FieldReader& f) { f.Ref("virusPS", virusPS); }

void Virus::OnCollisionEnter(GameObject& other) { Virused::Infect(other, virusPS, settings); }

void Virus::OnCollisionExit(GameObject& other) { Affliction::ContactEnded<Virused>(other); }

}  // namespace sf
