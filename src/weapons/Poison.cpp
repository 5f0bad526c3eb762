/*
 * Passes contact reports on to the Poisoned affliction: a touch hands it the effect template and
 * settings, a parting ends the contact.
 */
#include "weapons/Poison.h"

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "weapons/Poisoned.h"

namespace sf {

void Poison::Load(FieldReader& f) { f.Ref("poisonPS", poisonPS); }

void Poison::OnCollisionEnter(GameObject& other) { Affliction::Afflict<Poisoned>(other, poisonPS, settings); }

void Poison::OnCollisionExit(GameObject& other) { Affliction::ContactEnded<Poisoned>(other); }

}  // namespace sf
