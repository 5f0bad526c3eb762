#include "weapons/Virused.h"

#include "core/Catalogue.h"
#include "core/GameSettings.h"
#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"

namespace sf {

void Virused::SetSettings(const GameSettings* curSettings) {
  Affliction::SetSettings(curSettings);
  timeLeft = FullTime();
}

// The timer is not reset here: the first countdown runs from what SetSettings gave.
void Virused::TakeLevels() {
  ballLayer_ = GetEngine().Physics().LayerFromName(names::kBallLayer);
  damageIncrease = TrackStep(kWeaponId, 0) * float(Level1(kWeaponId));
  damageBoost = TrackStep(kWeaponId, 1) * float(Level2(kWeaponId));
  timeIncrease = TrackStep(kWeaponId, 2) * float(Level3(kWeaponId));
}

float Virused::BaseTime() const { return settings->virusTime; }
float Virused::BaseRate() const { return settings->virusDamage; }

// Only the begin of a contact passes the infection on; its end does nothing.
void Virused::OnCollisionEnter(GameObject& other) {
  if (ballLayer_ < 0 || other.Layer() != ballLayer_) return;
  Infect(other, effect, settings);
}

}  // namespace sf
