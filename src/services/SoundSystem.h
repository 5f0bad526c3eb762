#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace sf {

/// The game's five sound effects. Each is an audio source of the scene (a synthesized
/// clip of the sound bank routed to the Effects bus); a missing source plays nothing.
class SoundSystem : public ComponentBase<SoundSystem> {
 public:
  static constexpr std::string_view kTypeName = "SoundSystem";

  /// Set in the scene: the objects carrying the five audio sources (each may be left out).
  ObjectHandle ballPop;
  ObjectHandle coin;
  ObjectHandle weaponSet;
  ObjectHandle click;
  ObjectHandle whoosh;

  /// How many times the ball pop was asked for.
  int64_t ballPopsPlayed = 0;

  /// A ball entered a finish.
  void PlayBallPop();
  /// A weapon was sold; the upgrade shops buy with it too.
  void PlayCoin();
  /// A tap on a weapon spot, whether or not the weapon could be bought.
  void PlayWeaponSet();
  /// A level change and the buttons that click.
  void PlayClick();
  /// An upgrade menu opens, switches or closes.
  void PlayWhoosh();

  void Load(FieldReader& f) override;

 private:
  void Play(ObjectHandle source);
};

}  // namespace sf
