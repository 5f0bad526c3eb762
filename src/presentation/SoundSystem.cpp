/*
 * Plays each effect through the AudioSource on the object the scene assigned to it; a missing
 * object or source makes the request silent.
 */
#include "presentation/SoundSystem.h"

#include "platform/AudioSource.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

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
  // Counted before the lookup, so a pop asked for without a sound source still adds to the total.
  ballPopsPlayed++;
  Play(ballPop);
}

void SoundSystem::PlayCoin() { Play(coin); }
void SoundSystem::PlayWeaponSet() { Play(weaponSet); }
void SoundSystem::PlayClick() { Play(click); }
void SoundSystem::PlayWhoosh() { Play(whoosh); }

}  // namespace sf
