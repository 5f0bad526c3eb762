/*
 * Maps five named effects to scene objects and plays the audio source found on each. The handle is
 * looked up at every play, so a missing object or one without a source just stays silent.
 */
#include "services/SoundSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace sf {

void SoundSystem::Load(FieldReader& f) {
  f.OptionalRef("ballPop", ballPop);
  f.OptionalRef("coin", coin);
  f.OptionalRef("weaponSet", weaponSet);
  f.OptionalRef("click", click);
  f.OptionalRef("whoosh", whoosh);
}

void SoundSystem::Play(ObjectHandle source) {
  GameObject* o = GetScene().Get(source);
  if (auto* audio = o ? o->GetComponent<AudioSource>() : nullptr) audio->Play();
}

void SoundSystem::PlayBallPop() {
  // Counted before the lookup, so silent pops count too.
  ballPopsPlayed++;
  Play(ballPop);
}

void SoundSystem::PlayCoin() { Play(coin); }
void SoundSystem::PlayWeaponSet() { Play(weaponSet); }
void SoundSystem::PlayClick() { Play(click); }
void SoundSystem::PlayWhoosh() { Play(whoosh); }

}  // namespace sf
