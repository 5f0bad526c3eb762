#include "weapons/Virused.h"

#include "core/Catalogue.h"
#include "core/GameSettings.h"
#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "weapons/Affliction.h"

namespace sf {

void Virused::Infect(GameObject& body, ObjectHandle PS, const GameSettings* curSettings) {
  if (Virused* v = body.GetComponent<Virused>()) {
    v->StopDecay();
    return;
  }
  Virused& v = body.AddComponent<Virused>();
  v.SetVirusPS(PS);
  v.SetSettings(curSettings);
}

void Virused::SetSettings(const GameSettings* curSettings) {
  settings = curSettings;
  virusTime = (settings ? settings->virusTime : 0.0f) + timeIncrease;
}

void Virused::StartDecay() {
  isDecaying = true;
  virusTime = (settings ? settings->virusTime : 0.0f) + timeIncrease;
}

// The timer is not reset here: the first countdown runs from what SetSettings gave.
void Virused::Start() {
  const GameSettings* given = settings;
  FindServices();
  if (given) settings = given;
  if (!settings) {
    RunOut();
    return;
  }
  ballLayer_ = GetEngine().Physics().LayerFromName(names::kBallLayer);
  damageIncrease = TrackStep(kWeaponId, 0) * float(Level1(kWeaponId));
  damageBoost = TrackStep(kWeaponId, 1) * float(Level2(kWeaponId));
  timeIncrease = TrackStep(kWeaponId, 2) * float(Level3(kWeaponId));
  curVirusPS = affliction::CloneEffect(Object(), virusPS);
}

void Virused::FixedUpdate(float dt) {
  if (isDecaying) {
    virusTime -= dt;
    if (affliction::TimeIsUp(virusTime)) RunOut();
  }
  BoostedHit(Object(), settings->virusDamage, damageIncrease, damageBoost, kWeaponId);
}

// Only the begin of a contact passes the infection on; its end does nothing.
void Virused::OnCollisionEnter(GameObject& other) {
  if (ballLayer_ < 0 || other.Layer() != ballLayer_) return;
  Infect(other, virusPS, settings);
}

void Virused::RunOut() {
  GetScene().Destroy(curVirusPS);
  Remove();
}

}  // namespace sf
